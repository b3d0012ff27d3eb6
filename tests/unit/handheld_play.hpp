#pragma once

#include "stage_fixture.hpp"

namespace vh::handheld_play {

// What a player of each country's handheld stage sees, and where to drop.
struct Country {
  const char* scene;
  int trayTime;
  const char* score;
  const char* badge2;
  const char* badge3;
  const char* clockLabel;
  const char* clock;  // the stage clock, by the name the stage keeps it
  const char* chance;
  const char* trayIndex;
  const char* result;
  double goodX, goodY, badX, badY;  // a point inside each bin
  const char* briefing;
};

constexpr Country kChina{.scene = "China_Handheld", .trayTime = 7, .score = "score_hand", .badge2 = "badge2_hand",
                         .badge3 = "badge3_hand", .clockLabel = "timer_hand", .clock = "Gametimer_hand",
                         .chance = "china3_chance", .trayIndex = "trayspawn", .result = "c3_result",
                         .goodX = 120, .goodY = 415, .badX = 790, .badY = 415, .briefing = "Tutorial_4"};
constexpr Country kPhilippines{.scene = "Philippines_Handheld", .trayTime = 5, .score = "p3_score_hand",
                               .badge2 = "p3_badge2_hand", .badge3 = "p3_badge3_hand",
                               .clockLabel = "p3_timer_hand", .clock = "p3_Gametimer_hand",
                               .chance = "pinas3_chance", .trayIndex = "p3_trayspawn", .result = "p3_result",
                               .goodX = 95, .goodY = 365, .badX = 765, .badY = 365, .briefing = "Tutorial_5"};
constexpr Country kDubai{.scene = "Dubai_Handheld", .trayTime = 3, .score = "d3_score_hand",
                         .badge2 = "d3_badge2_hand", .badge3 = "d3_badge3_hand", .clockLabel = "d3_timer_hand",
                         .clock = "d3_Gametimer_hand", .chance = "dubai3_chance", .trayIndex = "d3_trayspawn",
                         .result = "d3_result", .goodX = 95, .goodY = 365, .badX = 765, .badY = 365,
                         .briefing = "Tutorial_6"};
constexpr const Country* kAll[] = {&kChina, &kPhilippines, &kDubai};

// Indexes into the tray list: 0..16 legal, 17..34 illegal.
constexpr int kLegal = 3;     // Legal_Hand4
constexpr int kIllegal = 20;  // Illegal_Hand4

struct HandheldPlay : StagePlay {
  const Country* c = &kChina;

  // Enters the country's stage and runs the countdown; the first tray comes
  // at 4 s with the queued draw.
  void enter(const Country& country, int firstTray, int select = 1, int lives = 3) {
    c = &country;
    enterAs(country.scene, select, lives, "officer2");
    queueTray(firstTray);
    d.waitMs(4000);
  }
  void queueTray(int index) { queueBelow(index, 35); }

  const DisplayObject* tray() {
    for (const DisplayObject* o : d.platform().display.objects()) {
      if (o->assetClass.starts_with("Legal_Hand") || o->assetClass.starts_with("Illegal_Hand")) return o;
    }
    return nullptr;
  }
  void dropAt(double x, double y) {
    ASSERT_NE(tray(), nullptr);
    d.drag(*tray(), x, y);
  }
  void dropGood() { dropAt(c->goodX, c->goodY); }
  void dropBad() { dropAt(c->badX, c->badY); }
  // A legal tray into the good bin, no rune, then the next one.
  void sortCorrectly(int next = kLegal) {
    queueNoRune();
    queueTray(next);
    dropGood();
  }
};

}  // namespace vh::handheld_play
