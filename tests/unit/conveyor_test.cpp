#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "conveyor_play.hpp"

namespace vh {
namespace {

using namespace conveyor_play;

constexpr int kSpawnY = 150;
constexpr int kRunOffY = 650;  // H + 50
// The lanes on the 1024 px stage: W/3 - 180, W/2, 2W/3 + 180, fractions cut off.
constexpr int kLaneX[] = {161, 512, 862};

// Frames a bag takes from its spawn (its first step included) to run off.
int framesToRunOff(int step) { return (kRunOffY - kSpawnY + step - 1) / step; }

std::string bagClass(int item) {
  return item < 18 ? "Legal_Con" + std::to_string(item + 1) : "Illegal_Con" + std::to_string(item - 17);
}

struct ConveyorStage : StageTest<ConveyorPlay> {
  std::ptrdiff_t logIndex(const std::string& line) {
    auto it = std::find(d.logLines().begin(), d.logLines().end(), line);
    return it == d.logLines().end() ? -1 : it - d.logLines().begin();
  }
  bool playedSince(std::size_t before, const std::string& sound) {
    const auto& events = d.sounds().events();
    return std::any_of(events.begin() + static_cast<std::ptrdiff_t>(before), events.end(),
                       [&](const SoundEvent& e) { return e.kind == SoundEvent::Kind::Play && e.name == sound; });
  }
  // Runs to the frame before the next spawn tick: what is queued now is
  // drawn by that tick first.
  void untilJustBeforeNextSpawn() {
    const std::int64_t since = d.platform().nowMs() - playStart;
    const std::int64_t next = playStart + (since / 1000 + 1) * 1000;
    while (next - d.platform().nowMs() > 34) d.frames(1);
  }
  // Legal bags until the next tick brings an illegal one; it is the newest.
  void spawnIllegal() {
    d.random().clearQueue();
    queueFillers(c->illegalFiller);
    untilNextSpawn();
    d.random().clearQueue();
    queueLegalFillers();
    ASSERT_NE(newestBag(), nullptr);
    ASSERT_TRUE(newestBag()->assetClass.starts_with("Illegal_Con"));
  }
  // Taps a bag with exact draws queued for what the tap rolls.
  void tapWith(const DisplayObject& bag, int roll, int corner = 1, int kind = 1) {
    d.random().clearQueue();
    queueRune(roll, corner, kind);
    d.tap(bag);
    d.random().clearQueue();
    queueLegalFillers();
  }
  void untilResult() {
    for (int i = 0; i < 2000 && field("result").empty(); ++i) d.frames(1);
    ASSERT_NE(field("result"), "");
  }
};

TEST_F(ConveyorStage, EntryFillsTheHudAndTheBeltRunsFromEntryOn) {
  state().select = Mode::Story;
  state().username = "Ana";
  state().character = "officer3";
  state().score = 250;
  state().combo = 7;
  d.game().changeScene("China_Conveyor");
  EXPECT_EQ(state().temp_score, 250);
  EXPECT_EQ(state().target_score, 2000);
  EXPECT_EQ(state().lives, 3);
  EXPECT_EQ(state().combo, 7);
  EXPECT_EQ(text("con_username"), "Ana");
  EXPECT_EQ(text("scorecon"), "250");
  EXPECT_EQ(text("target_con"), "2000");
  EXPECT_EQ(text("timer_con"), "30");
  EXPECT_TRUE(visible("portrait3"));
  EXPECT_FALSE(visible("portrait1"));
  EXPECT_FALSE(visible("MCdscore_status"));
  for (const char* badge : {"badge1_con", "badge2_con", "badge3_con"}) EXPECT_TRUE(visible(badge));
  EXPECT_TRUE(d.device().touchPoints);
  EXPECT_EQ(field("notes"), "36");
  EXPECT_EQ(field("china2_container"), "");
  EXPECT_EQ(field("c2_result"), "");
  for (int lane = 1; lane <= 3; ++lane) {
    EXPECT_EQ(number("pos" + std::to_string(lane)), kLaneX[lane - 1]);
  }

  // The belt steps 5 px a frame from 365 and jumps back once it reaches H - 200.
  std::vector<double> ys;
  for (int i = 0; i < 8; ++i) {
    d.frames(1);
    ys.push_back(d.find("conveyor_belt")->y);
  }
  EXPECT_EQ(ys, (std::vector<double>{370, 375, 380, 385, 390, 395, 365, 370}));

  for (const char* digit : {"3", "2", "1"}) {
    d.waitMs(1000);
    EXPECT_EQ(text("ready_con"), digit);
    EXPECT_TRUE(d.sounds().startedSinceStop("beep"));
  }
  d.waitMs(1000);
  EXPECT_EQ(text("ready_con"), "");
  const SoundEvent* bg = d.sounds().latestStart("excite_sfx");
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->offsetMs, 1000);
  EXPECT_EQ(bg->loops, 100);
  EXPECT_EQ(bg->atMs, 4000);

  // The first bag, and the clock's first tick, a second after play starts.
  queueTick(1, 20, 2);
  queueLegalFillers();
  while (bags().empty() && d.platform().nowMs() < 6000) d.frames(1);
  EXPECT_EQ(d.platform().nowMs(), 5000);
  EXPECT_EQ(text("timer_con"), "29");
  EXPECT_EQ(field("GameTimer_con"), "29");
  ASSERT_EQ(bags().size(), 1u);
  EXPECT_EQ(bags()[0]->assetClass, "Illegal_Con3");
  EXPECT_EQ(field("china2_container"), "20");
}

TEST_F(ConveyorStage, SpawnRollsGiveOneOrTwoBagsSideBySideInDifferentLanes) {
  struct Case {
    const Country* country;
    int rsn, lane, otherDraw;
    int secondLane;  // 0: no second bag
  } cases[] = {
      {&kChina, 1, 2, 1, 0},       {&kChina, 2, 1, 1, 2},       {&kChina, 2, 1, 2, 3},
      {&kChina, 2, 2, 1, 1},       {&kChina, 2, 2, 2, 3},       {&kChina, 2, 3, 1, 1},
      {&kChina, 2, 3, 2, 2},       {&kChina, 3, 1, 1, 0},       {&kPhilippines, 2, 3, 2, 2},
      {&kPhilippines, 3, 3, 2, 0}, {&kDubai, 1, 2, 2, 3},       {&kDubai, 2, 2, 2, 0},
      {&kDubai, 3, 1, 1, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.country->scene) + " rsn " + std::to_string(k.rsn) + " lane " + std::to_string(k.lane));
    ASSERT_EQ(k.secondLane != 0, k.country->secondBagOn[k.rsn - 1]);
    enter(*k.country);
    queueTick(k.rsn, 5, k.lane);
    queueSecond(k.otherDraw, 30);  // unused when no second bag comes
    untilNextSpawn();
    const auto on = bags();
    ASSERT_EQ(on.size(), k.secondLane != 0 ? 2u : 1u);
    EXPECT_EQ(on[0]->assetClass, bagClass(5));
    EXPECT_EQ(on[0]->x, kLaneX[k.lane - 1]);
    EXPECT_EQ(on[0]->y, kSpawnY + k.country->step);  // the first step comes in the spawn frame
    EXPECT_EQ(number(named("rsn")), k.rsn);
    if (k.secondLane == 0) {
      EXPECT_EQ(number(named("rpos")), k.lane);
      EXPECT_EQ(number(named("spawn")), 5);
      EXPECT_EQ(field(k.country->container), "5");
      continue;
    }
    EXPECT_EQ(on[1]->assetClass, bagClass(30));
    EXPECT_EQ(on[1]->x, kLaneX[k.secondLane - 1]);
    EXPECT_EQ(on[1]->y, on[0]->y);
    EXPECT_EQ(number(named("rtemp")), k.lane);
    EXPECT_EQ(number(named("rpos")), k.secondLane);
    EXPECT_EQ(number(named("spawn")), 30);
    EXPECT_EQ(field(k.country->container), "5,30");
  }
}

TEST_F(ConveyorStage, EachCountryRunsItsBagsAtItsSpeedAndChargesItsOwnLosses) {
  for (const Country* country : kCountries) {
    SCOPED_TRACE(country->scene);
    enter(*country);
    EXPECT_EQ(text(named("con_username")), "Ana");
    EXPECT_EQ(text(named("target_con")), "2000");
    EXPECT_EQ(text(named("timer_con")), "30");
    EXPECT_EQ(number(named("GameTimer_con")), 30);
    EXPECT_EQ(field(std::string(country->routine) + "_dscore_status"), "0");
    ASSERT_NE(d.find(named("conveyor_belt")), nullptr);
    EXPECT_NE(d.find(named("conveyor_belt"))->y, 365);  // it moved during the countdown
    state().score = 500;

    // An illegal bag in the middle lane and, a tick later, a legal one.
    ASSERT_GT(framesToRunOff(country->step), 30);  // the second tick comes before the first bag is off
    queueTick(country->secondBagOn[0] ? 2 : 1, 24, 2);
    queueTick(country->secondBagOn[0] ? 2 : 1, 9, 1);
    queueLegalFillers();
    untilNextSpawn();
    ASSERT_NE(newestBag(), nullptr);
    const ObjectId illegal = newestBag()->id;
    int moves = 1;  // the first step comes in the spawn frame
    const double spawnedAt = d.platform().display.get(illegal)->y;
    d.frames(1);
    ++moves;
    EXPECT_EQ(d.platform().display.get(illegal)->y - spawnedAt, country->step);

    // A legal bag tapped costs 100 in every country.
    while (newestBag()->id == illegal) {
      d.frames(1);
      ++moves;
    }
    const DisplayObject* legal = newestBag();
    ASSERT_EQ(legal->assetClass, bagClass(9));
    std::size_t sounds = d.sounds().events().size();
    d.clearLog();
    d.tap(*legal);
    EXPECT_EQ(state().score, 400);
    EXPECT_EQ(state().lives, 2);
    EXPECT_EQ(state().combo, 0);
    EXPECT_EQ(text(named("scorecon")), "400");
    EXPECT_TRUE(playedSince(sounds, "buzzer"));
    EXPECT_EQ(logCount("Bad item clicked!"), 1u);
    EXPECT_EQ(logCount("24"), 1u);  // the queue left on the belt
    EXPECT_FALSE(visible(named("badge3_con")));
    EXPECT_TRUE(visible(named("badge2_con")));

    // The illegal bag runs off at y >= H + 50 and costs the country's loss.
    sounds = d.sounds().events().size();
    double lastY = 0;
    while (const DisplayObject* bag = d.platform().display.get(illegal)) {
      lastY = bag->y;
      EXPECT_EQ(logCount("Bad item passed!"), 0u);
      d.frames(1);
      ++moves;
    }
    EXPECT_EQ(moves, framesToRunOff(country->step));
    EXPECT_LT(lastY, kRunOffY);
    EXPECT_EQ(logCount("Bad item passed!"), 1u);
    EXPECT_EQ(state().score, 400 - country->illegalPassedLoss);
    EXPECT_EQ(text(named("scorecon")), std::to_string(400 - country->illegalPassedLoss));
    EXPECT_EQ(state().lives, 1);
    EXPECT_TRUE(visible(named("badge1_con")));
    EXPECT_FALSE(visible(named("badge2_con")));
    EXPECT_TRUE(playedSince(sounds, "buzzer"));

    // A legal bag that runs off is a correct judgement, and the runes roll.
    d.clearLog();
    const int before = state().score;
    for (int i = 0; i < 300 && logCount("Good item passed!") == 0; ++i) d.frames(1);
    EXPECT_EQ(state().score, before + 101);
    EXPECT_EQ(state().combo, 1);
    EXPECT_EQ(number(std::string(country->routine) + "_chance"), static_cast<int>(country->legalFiller * 100) + 1);
  }
}

TEST_F(ConveyorStage, TappingAnIllegalBagIsCorrectAndRollsForARuneAfterTheScore) {
  enter(kChina);
  queueLegalFillers();
  spawnIllegal();
  const DisplayObject* bag = newestBag();
  const std::size_t sounds = d.sounds().events().size();
  d.clearLog();
  tapWith(*bag, 51);
  EXPECT_EQ(newestBag(), nullptr);
  EXPECT_EQ(state().score, 101);
  EXPECT_EQ(state().combo, 1);
  EXPECT_EQ(text("scorecon"), "101");
  EXPECT_TRUE(playedSince(sounds, "correct"));
  EXPECT_FALSE(playedSince(sounds, "buzzer"));
  EXPECT_EQ(field("china2_chance"), "51");
  EXPECT_EQ(logCount("Good item passed!"), 1u);
  EXPECT_EQ(logCount("Runes spawned!"), 0u);
  EXPECT_EQ(logCount(""), 1u);  // the queue, empty now

  // A roll of 5 releases a rune: logged after the judgement, before the queue.
  spawnIllegal();
  d.clearLog();
  tapWith(*newestBag(), 5, 2, 1);
  const std::vector<std::string> lines(d.logLines().begin(), d.logLines().end());
  EXPECT_EQ(lines, (std::vector<std::string>{"Good item passed!", "Runes spawned!", "3 spawned!", ""}));
  ASSERT_NE(rune(), nullptr);
  EXPECT_EQ(rune()->assetClass, "pu4");
}

TEST_F(ConveyorStage, NoFloorAndTheComboStopsAtNinetyNine) {
  enter(kChina);
  // An illegal bag left to run off; two more to tap meanwhile.
  queueTick(1, 18, 1);
  queueTick(1, 19, 2);
  untilNextSpawn();
  const ObjectId passing = newestBag()->id;
  untilNextSpawn();

  state().combo = 99;
  int score = state().score;
  tapWith(*newestBag(), 1, 1, 2);  // and a double-score rune comes
  EXPECT_EQ(state().combo, 99);
  EXPECT_EQ(state().score, score + 199);
  ASSERT_NE(d.find("pu3"), nullptr);
  score = state().score;
  d.tap(*rune());
  EXPECT_EQ(state().score, score + 2 * (50 + 99));
  EXPECT_EQ(field("china2_dscore_status"), "1");
  EXPECT_TRUE(visible("MCdscore_status"));

  spawnIllegal();
  score = state().score;
  tapWith(*newestBag(), 51);
  EXPECT_EQ(state().score, score + 398);
  EXPECT_EQ(state().combo, 99);

  // 40 points and an illegal bag through: -60, shown with its sign.
  state().score = 40;
  while (d.platform().display.get(passing) != nullptr) d.frames(1);
  EXPECT_EQ(state().score, -60);
  EXPECT_EQ(text("scorecon"), "-60");
  EXPECT_EQ(state().combo, 0);
}

TEST_F(ConveyorStage, TwoBagsOfOneTickRunOffTogetherTheFirstSpawnedJudgedFirst) {
  enter(kChina);
  queueTick(2, 0, 3);
  queueSecond(1, 18);  // lane 1
  queueLegalFillers();
  untilNextSpawn();
  const auto pair = bags();
  ASSERT_EQ(pair.size(), 2u);
  const ObjectId first = pair[0]->id, second = pair[1]->id;
  while (d.platform().display.get(first) != nullptr) {
    ASSERT_NE(d.platform().display.get(second), nullptr);
    EXPECT_EQ(d.platform().display.get(first)->y, d.platform().display.get(second)->y);
    d.frames(1);
  }
  EXPECT_EQ(d.platform().display.get(second), nullptr);
  // Correct (combo 1, +101), then wrong (combo 0, -100): the second builds on the first.
  EXPECT_LT(logIndex("Good item passed!"), logIndex("Bad item passed!"));
  EXPECT_EQ(state().combo, 0);
  EXPECT_EQ(state().score, 1);
  EXPECT_EQ(state().lives, 2);
}

TEST_F(ConveyorStage, EachBagIsJudgedByItsOwnItemAndLeavesItsOwnQueueEntry) {
  enter(kChina);
  queueTick(1, 3, 1);
  queueTick(1, 7, 2);
  queueTick(1, 3, 3);
  queueLegalFillers();
  untilNextSpawn();
  const ObjectId earlier = newestBag()->id;
  untilNextSpawn();
  untilNextSpawn();
  EXPECT_EQ(field("china2_container"), "3,7,3");
  const DisplayObject* later = newestBag();
  ASSERT_EQ(later->assetClass, bagClass(3));
  ASSERT_NE(later->id, earlier);
  d.clearLog();
  d.tap(*later);
  EXPECT_EQ(logCount("Bad item clicked!"), 1u);
  EXPECT_EQ(logCount("3,7"), 1u);
  EXPECT_EQ(state().lives, 2);

  while (d.platform().display.get(earlier) != nullptr) d.frames(1);
  EXPECT_EQ(logCount("Good item passed!"), 1u);
  EXPECT_EQ(logCount("Bad item passed!"), 0u);
  EXPECT_EQ(state().lives, 2);
  EXPECT_EQ(state().combo, 1);
}

TEST_F(ConveyorStage, LastLifeGoneEmptiesTheBeltAndTheNextSpawnTickFailsWithHomeOnlyInArcade) {
  state().arcade_target = 3500;
  enter(kChina, 2, 2);
  EXPECT_EQ(state().target_score, 3500);
  EXPECT_EQ(text("target_con"), "3500");
  EXPECT_TRUE(visible("badge2_con"));
  EXPECT_FALSE(visible("badge3_con"));

  queueLegalFillers();
  spawnIllegal();
  tapWith(*newestBag(), 1, 1, 2);  // a double-score rune, collected at once
  d.tap(*rune());
  ASSERT_EQ(field("china2_dscore_status"), "1");
  untilNextSpawn();
  d.tap(*newestBag());  // legal
  ASSERT_EQ(state().lives, 1);
  EXPECT_FALSE(visible("badge2_con"));
  untilNextSpawn();
  untilNextSpawn();
  spawnIllegal();
  tapWith(*newestBag(), 1, 3, 3);  // a rune still floating when the lives go
  ASSERT_NE(rune(), nullptr);
  ASSERT_GE(bags().size(), 2u);
  const std::string queueBefore = field("china2_container");

  d.clearLog();
  d.tap(*newestBag());  // legal: the last life
  EXPECT_EQ(state().lives, 0);
  for (const char* badge : {"badge1_con", "badge2_con", "badge3_con"}) EXPECT_FALSE(visible(badge));
  EXPECT_EQ(field("result"), "");
  const int score = state().score;
  const std::string queueAfterTap = field("china2_container");
  EXPECT_EQ(queueAfterTap, queueBefore.substr(0, queueBefore.rfind(',')));

  d.frames(1);
  EXPECT_TRUE(bags().empty());
  EXPECT_EQ(rune(), nullptr);
  EXPECT_EQ(field("china2_dscore_status"), "0");
  EXPECT_EQ(field("china2_container"), queueAfterTap);  // taken off without judgement
  EXPECT_EQ(state().score, score);
  EXPECT_EQ(logCount("Good item passed!") + logCount("Bad item passed!"), 0u);

  untilNextSpawn();
  EXPECT_EQ(field("c2_result"), "failed");
  EXPECT_TRUE(bags().empty());
  EXPECT_NE(d.find("failed"), nullptr);
  EXPECT_NE(d.find("homebtn"), nullptr);
  EXPECT_EQ(d.find("retry"), nullptr);
  EXPECT_EQ(d.find("go"), nullptr);
}

TEST_F(ConveyorStage, NoBagIsJudgedOnceTheLastLifeHasGoneEvenInTheSameFrame) {
  // Two illegal bags of one tick reach the bottom together with one life left.
  enter(kDubai);
  state().lives = 1;
  queueTick(1, 20, 1);
  queueSecond(1, 21);  // lane 2
  queueLegalFillers();
  untilNextSpawn();
  ASSERT_EQ(bags().size(), 2u);
  const ObjectId first = bags()[0]->id, second = bags()[1]->id;
  while (d.platform().display.get(first) != nullptr) d.frames(1);
  EXPECT_EQ(d.platform().display.get(second), nullptr);
  EXPECT_TRUE(bags().empty());  // a later tick's bag too
  EXPECT_EQ(logCount("Bad item passed!"), 1u);
  EXPECT_EQ(state().lives, 0);
  EXPECT_EQ(state().score, -15);
  EXPECT_TRUE(field("dubai2_container").starts_with("21,"));  // the second left unjudged

  // A second tap in the frame the last life went.
  enter(kChina);
  state().lives = 1;
  queueTick(2, 3, 1);
  queueSecond(1, 19);  // lane 2
  queueLegalFillers();
  untilNextSpawn();
  const auto pair = bags();
  ASSERT_EQ(pair.size(), 2u);
  const int score = state().score;
  d.tap(*pair[0]);
  d.tap(*pair[1]);
  EXPECT_EQ(state().lives, 0);
  EXPECT_EQ(state().score, score - 100);
  EXPECT_EQ(state().combo, 0);
  EXPECT_EQ(logCount("Good item passed!"), 0u);
  d.frames(1);
  EXPECT_TRUE(bags().empty());
}

TEST_F(ConveyorStage, TheSpawnTickAtClockZeroEndsTheStageAndTheBeltRunsOnOverTheResults) {
  enter(kChina);
  queueLegalFillers();
  // The tick at which the clock shows 1 still spawns; it is the clock's tick first.
  while (number("GameTimer_con") > 2) d.frames(1);
  untilJustBeforeNextSpawn();
  d.random().clearQueue();
  queueTick(2, 20, 1);
  queueSecond(1, 5);  // lane 2
  queueLegalFillers();
  untilNextSpawn();
  EXPECT_EQ(number("GameTimer_con"), 1);
  const auto on = bags();
  ASSERT_GE(on.size(), 2u);
  const DisplayObject* illegal = on[on.size() - 2];
  const ObjectId lateLegal = on.back()->id;
  ASSERT_EQ(illegal->assetClass, bagClass(20));
  EXPECT_EQ(illegal->y, kSpawnY + kChina.step);
  const std::int64_t lastSpawn = d.platform().nowMs();
  tapWith(*illegal, 1, 1, 3);  // a time rune, left floating
  ASSERT_NE(rune(), nullptr);

  while (number("GameTimer_con") > 0) d.frames(1);
  EXPECT_EQ(d.platform().nowMs(), lastSpawn + 1000);
  ASSERT_GE(state().score, 2000);
  EXPECT_EQ(field("c2_result"), "cleared");
  EXPECT_EQ(state().lives, 3);
  ASSERT_NE(newestBag(), nullptr);
  EXPECT_NE(newestBag()->y, kSpawnY + kChina.step);  // no bag at the ending tick
  EXPECT_NE(d.find("go"), nullptr);
  EXPECT_EQ(d.find("retry"), nullptr);

  // Bags still on the belt can be tapped and run off, judged as in play;
  // the result stays.
  const double beltY = d.find("conveyor_belt")->y;
  const int score = state().score;
  ASSERT_GE(bags().size(), 2u);
  ASSERT_NE(d.platform().display.get(lateLegal), nullptr);
  d.tap(*d.platform().display.get(lateLegal));
  EXPECT_EQ(state().score, score - 100);
  EXPECT_EQ(text("scorecon"), std::to_string(score - 100));
  EXPECT_EQ(state().lives, 3);  // over the results a wrong call costs points, never a life

  // The clock and the spawns stand still, even with time added over the results.
  ASSERT_NE(rune(), nullptr);
  d.tap(*rune());
  EXPECT_EQ(text("timer_con"), "15");
  d.clearLog();
  for (int i = 0; i < 90; ++i) {
    d.frames(1);
    for (const DisplayObject* b : bags()) EXPECT_LT(b->id, lateLegal);
  }
  EXPECT_GE(logCount("Good item passed!"), 1u);
  EXPECT_TRUE(bags().empty());
  EXPECT_EQ(text("timer_con"), "15");
  EXPECT_EQ(field("c2_result"), "cleared");
  EXPECT_EQ(text("scorecon"), std::to_string(state().score));
  EXPECT_NE(d.find("conveyor_belt")->y, beltY);
  EXPECT_EQ(d.find("cleared")->alpha, 1.0);
}

// With one life left and the stage cleared, a legal bag tapped over the
// results must not take that life: the next arcade game would begin with none.
TEST_F(ConveyorStage, AWrongCallOverTheResultsCostsPointsAndComboButNoLife) {
  state().arcade_target = 0;
  enter(kChina, 2, 1);
  queueLegalFillers();
  untilResult();
  ASSERT_EQ(field("c2_result"), "cleared");
  const DisplayObject* legal = newestBag();
  ASSERT_NE(legal, nullptr);
  ASSERT_TRUE(legal->assetClass.starts_with("Legal_Con"));
  const int score = state().score;
  d.tap(*legal);
  EXPECT_EQ(state().score, score - 100);
  EXPECT_EQ(state().combo, 0);
  EXPECT_EQ(state().lives, 1);
  EXPECT_TRUE(visible("badge1_con"));
  EXPECT_FALSE(bags().empty());  // the belt runs on, judged as before
  EXPECT_EQ(field("c2_result"), "cleared");
  d.tap(*d.find("go"));
  EXPECT_EQ(d.game().sceneName(), "Arcade");
  EXPECT_EQ(state().lives, 1);
}

TEST_F(ConveyorStage, ATimeRuneAtSevenSecondsLeftPlaysOnUntilTheClockReachesZeroFromTwentyTwo) {
  enter(kChina);
  queueLegalFillers();
  while (number("GameTimer_con") > 8) d.frames(1);
  spawnIllegal();
  ASSERT_EQ(number("GameTimer_con"), 7);
  const std::int64_t collected = d.platform().nowMs();
  tapWith(*newestBag(), 1, 1, 3);
  d.tap(*rune());
  EXPECT_EQ(number("GameTimer_con"), 22);
  EXPECT_EQ(text("timer_con"), "22");
  untilResult();
  EXPECT_EQ(d.platform().nowMs(), collected + 22 * 1000);
  EXPECT_EQ(text("timer_con"), "0");
}

TEST_F(ConveyorStage, GoLeadsToTheHandheldBriefingFromEveryCountryAndToArcadeInArcadeMode) {
  struct Case {
    const Country* country;
    int select;
    const char* next;
  } cases[] = {{&kChina, 1, "Tutorial_3"},
               {&kPhilippines, 1, "Tutorial_3"},
               {&kDubai, 1, "Tutorial_3"},
               {&kDubai, 2, "Arcade"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.country->scene) + " select " + std::to_string(k.select));
    state().arcade_target = 2000;
    enter(*k.country, k.select);
    queueLegalFillers();
    untilResult();
    ASSERT_EQ(field(k.country->result), "cleared");
    ASSERT_NE(d.find("go"), nullptr);
    d.tap(*d.find("go"));
    EXPECT_EQ(d.game().sceneName(), k.next);
    EXPECT_FALSE(d.sounds().startedSinceStop("excite_sfx"));
  }
}

}  // namespace
}  // namespace vh
