#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "stage_fixture.hpp"

namespace vh::conveyor_play {

constexpr int kItems = 36;     // 0..17 legal, 18..35 illegal

// The three conveyors as the game's rules give them. The filler draws are
// one value that suits every draw of the country: a single bag (rsn), a
// legal or illegal item, any lane, and a rune roll above 5.
struct Country {
  const char* scene;
  const char* prefix;  // of the HUD, the belt, the clock and the rolls
  const char* routine;
  const char* container;
  const char* result;
  int step;
  int illegalPassedLoss;
  bool secondBagOn[3];
  double legalFiller, illegalFiller;
};

constexpr Country kChina{.scene = "China_Conveyor", .prefix = "", .routine = "china2", .container = "china2_container",
                         .result = "c2_result", .step = 7, .illegalPassedLoss = 100,
                         .secondBagOn = {false, true, false}, .legalFiller = 0.1, .illegalFiller = 0.9};
constexpr Country kPhilippines{.scene = "Philippines_Conveyor", .prefix = "p2_", .routine = "pinas2",
                               .container = "pinas2_container", .result = "p2_result", .step = 10,
                               .illegalPassedLoss = 15, .secondBagOn = {false, true, false}, .legalFiller = 0.1,
                               .illegalFiller = 0.9};
constexpr Country kDubai{.scene = "Dubai_Conveyor", .prefix = "d2_", .routine = "dubai2",
                         .container = "dubai2_container", .result = "d2_result", .step = 14,
                         .illegalPassedLoss = 15, .secondBagOn = {true, false, true}, .legalFiller = 0.4,
                         .illegalFiller = 0.6};
constexpr const Country* kCountries[] = {&kChina, &kPhilippines, &kDubai};

struct ConveyorPlay : StagePlay {
  const Country* c = &kChina;
  std::int64_t playStart = 0;  // the spawn ticks come every 1000 ms from here

  std::string named(const std::string& name) const { return c->prefix + name; }

  // Enters the country's conveyor and runs the 4 s countdown.
  void enter(const Country& country, int select = 1, int lives = 3) {
    c = &country;
    d.random().clearQueue();
    enterAs(c->scene, select, lives, "officer2");
    d.waitMs(4000);
    playStart = d.platform().nowMs();
  }

  void queueTick(int rsn, int item, int lane) {
    queueOneTo(rsn, 3);
    queueBelow(item, kItems);
    queueOneTo(lane, 3);
  }
  void queueSecond(int otherLaneDraw, int item) {
    queueOneTo(otherLaneDraw, 2);
    queueBelow(item, kItems);
  }
  void queueFillers(double value) {
    for (int i = 0; i < 600; ++i) d.random().queue(value);
  }
  void queueLegalFillers() { queueFillers(c->legalFiller); }

  // Bags on the belt, in the order they were spawned.
  std::vector<const DisplayObject*> bags() {
    std::vector<const DisplayObject*> out;
    for (const DisplayObject* o : d.platform().display.objects()) {
      if (o->assetClass.starts_with("Legal_Con") || o->assetClass.starts_with("Illegal_Con")) out.push_back(o);
    }
    return out;
  }
  const DisplayObject* newestBag() {
    const auto all = bags();
    return all.empty() ? nullptr : all.back();
  }
  // Runs to the next spawn tick, the frame its bags appear in.
  void untilNextSpawn() {
    const std::int64_t since = d.platform().nowMs() - playStart;
    const std::int64_t next = playStart + (since / 1000 + 1) * 1000;
    while (d.platform().nowMs() < next) d.frames(1);
  }
};

}  // namespace vh::conveyor_play
