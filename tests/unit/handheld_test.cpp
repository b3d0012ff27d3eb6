/*
 * Plays the three handheld stages through a headless driver and checks what the player would see,
 * hear and score. A test enters a stage with its first tray already queued, moves trays with
 * simulated input, then reads the display, log, sounds and game state. Random draws are queued in
 * the order the stage consumes them: the rune roll of a right sort first, then the next tray. Many
 * tests loop over countries or cases in one running game, so state, log and queued draws carry
 * over unless a test resets them. PlayedOut adds the long run down to the end of the clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "handheld_play.hpp"

namespace vh {
namespace {

using namespace handheld_play;

struct Handheld : StageTest<HandheldPlay> {
  // Simulated platform time, which moves when a test waits or runs frames, so exact comparisons
  // such as 4000 ms hold on a machine of whatever speed.
  std::int64_t now() { return d.platform().nowMs(); }
  // A press on the tray at a point of the stage, as a finger would.
  void pressAt(double x, double y) {
    // Delivers the raw press at a chosen point, so that a test can take the tray off its reference
    // point and check that the offset is kept.
    d.platform().input.deliver(InputRecord{.kind = InputRecord::Kind::Press, .x = x, .y = y});
  }
};

TEST_F(Handheld, EntryFillsTheHudAndTheFirstTrayComesWhenPlayStarts) {
  state().select = Mode::Story;
  state().username = "Ana";
  state().character = "officer4";
  state().score = 420;
  d.game().changeScene("China_Handheld");
  // The score brought into the stage is also copied to temp_score at entry, while the story target
  // is 3000 whatever the score was.
  EXPECT_EQ(state().temp_score, 420);
  EXPECT_EQ(state().target_score, 3000);
  EXPECT_EQ(text("hand_username"), "Ana");
  EXPECT_EQ(text("score_hand"), "420");
  EXPECT_EQ(text("target_hand"), "3000");
  EXPECT_EQ(text("timer_hand"), ":30");
  EXPECT_TRUE(visible("portrait4"));
  EXPECT_FALSE(visible("portrait1"));
  EXPECT_FALSE(visible("MCdscore_status"));
  EXPECT_TRUE(visible("badge3_hand"));

  // Steps one frame at a time to find the exact moment the tray appears. The 5000 ms bound ends
  // the loop if it never does, and the check on 4000 then fails instead of the test hanging.
  queueTray(20);
  while (tray() == nullptr && now() < 5000) d.frames(1);
  EXPECT_EQ(now(), 4000);
  EXPECT_EQ(text("ready_hand"), "");
  // The countdown takes nothing off the stage clock: it still shows :30 at 4 s, and the first
  // second is gone at 5 s, when the label becomes a bare 29.
  EXPECT_EQ(text("timer_hand"), ":30");
  const SoundEvent* bg = d.sounds().latestStart("handheld_sfx");
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->offsetMs, 1000);
  EXPECT_EQ(bg->loops, 100);
  ASSERT_NE(tray(), nullptr);
  EXPECT_EQ(tray()->assetClass, "Illegal_Hand4");
  EXPECT_EQ(tray()->x, 510);
  EXPECT_EQ(tray()->y, 215);
  EXPECT_EQ(field("trayspawn"), "20");
  EXPECT_EQ(field("tray"), "35");
  EXPECT_EQ(text("traytime"), "7");
  d.waitMs(1000);
  EXPECT_EQ(text("timer_hand"), "29");
}

// Both starting values are tried because a stage that forced one of them would pass with that one
// and fail with the other.
TEST_F(Handheld, EntryLeavesTheTouchModeAsItWas) {
  for (const bool before : {true, false}) {
    for (const Country* country : kAll) {
      SCOPED_TRACE(std::string(country->scene) + (before ? " after touch points" : " after pointer input"));
      d.device().touchPoints = before;
      enter(*country, kLegal);
      EXPECT_EQ(d.device().touchPoints, before);
    }
  }
}

// Covers both ends of each half of the list. Class names count from 1 in each half, so index 16 is
// Legal_Hand17 and index 17 starts again at Illegal_Hand1.
TEST_F(Handheld, TheTrayListEndsInLegalAndIllegalItems) {
  const struct {
    int index;
    const char* assetClass;
  } cases[] = {{0, "Legal_Hand1"}, {16, "Legal_Hand17"}, {17, "Illegal_Hand1"}, {34, "Illegal_Hand18"}};
  enter(kChina, cases[0].index);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].assetClass);
    ASSERT_NE(tray(), nullptr);
    EXPECT_EQ(tray()->assetClass, cases[i].assetClass);
    // Index 16 is the last legal tray: the good bin is right for it.
    queueNoRune();
    // The following case's tray has to be queued before this drop, because the sort draws it at
    // once. After the last case nothing looks at the next tray, so none is queued.
    if (i + 1 < std::size(cases)) queueTray(cases[i + 1].index);
    d.clearLog();
    if (cases[i].index <= 16) dropGood();
    else dropBad();
    EXPECT_EQ(logCount("correct!"), 1u);
  }
}

TEST_F(Handheld, AnUntouchedTrayCountsDownExpiresAndTheNextComesAtOnce) {
  for (const Country* country : kAll) {
    SCOPED_TRACE(country->scene);
    state().score = 30;
    state().combo = 6;
    enter(*country, kLegal);
    const std::int64_t came = now();
    std::vector<std::string> shown{text("traytime")};
    // Waits one second less than the tray's life. In China this collects 7, 6, 5, 4, 3, 2, 1 with
    // the tray still up, and the seventh second, waited for below, makes it expire.
    for (int s = 1; s < country->trayTime; ++s) {
      d.waitMs(1000);
      shown.push_back(text("traytime"));
    }
    std::vector<std::string> expected;
    for (int left = country->trayTime; left >= 1; --left) expected.push_back(std::to_string(left));
    EXPECT_EQ(shown, expected);
    ASSERT_NE(tray(), nullptr);
    EXPECT_EQ(tray()->assetClass, "Legal_Hand4");

    d.clearLog();
    // Queued before the wait, since the expiry draws the next tray in that same moment. An illegal
    // one is chosen so that it can't be mistaken for the legal tray it replaces.
    queueTray(kIllegal);
    d.waitMs(1000);
    EXPECT_EQ(now() - came, country->trayTime * 1000);
    EXPECT_EQ(logCount("TRAY EXPIRED!"), 1u);
    EXPECT_EQ(logCount("lives:2"), 1u);
    EXPECT_EQ(logCount("wrong!"), 0u);
    EXPECT_TRUE(d.sounds().startedSinceStop("buzzer"));
    EXPECT_EQ(state().lives, 2);
    EXPECT_EQ(state().combo, 0);
    EXPECT_EQ(state().score, 0);  // 30 - 50, floored
    EXPECT_EQ(text(country->score), "0");
    EXPECT_TRUE(visible(country->badge2));
    EXPECT_FALSE(visible(country->badge3));
    ASSERT_NE(tray(), nullptr);
    EXPECT_EQ(tray()->assetClass, "Illegal_Hand4");
    EXPECT_EQ(tray()->x, 510);
    EXPECT_EQ(tray()->y, 215);
    EXPECT_EQ(text("traytime"), std::to_string(country->trayTime));  // the old tray does not write over it
    EXPECT_EQ(d.platform().display.ofClass("Legal_Hand4").size(), 0u);
    // One more second proves that the new tray has its own countdown, running at the normal rate
    // from its full time.
    d.waitMs(1000);
    EXPECT_EQ(text("traytime"), std::to_string(country->trayTime - 1));
  }
}

// A right sort first raises the combo, up to 99, then pays 100 plus the new combo: combo 4 gives
// 105, combo 99 gives 199. The Philippines add the combo from before the sort for a legal tray,
// 105 + 4 = 109, but not for an illegal one. A wrong sort costs 50 points, a life and the combo.
TEST_F(Handheld, SortsScoreByBinItemAndCountry) {
  const struct {
    const Country* country;
    int tray;
    bool intoGood;
    int comboBefore;
    int scoreBefore;
    bool correct;
    int gain;  // for a correct sort
  } cases[] = {
      {&kChina, kLegal, true, 4, 1000, true, 105},
      {&kChina, kIllegal, false, 4, 1000, true, 105},
      {&kChina, 16, false, 4, 1000, false, 0},
      {&kChina, 17, true, 4, 30, false, 0},
      {&kChina, kLegal, true, 99, 1000, true, 199},
      {&kPhilippines, kLegal, true, 4, 1000, true, 109},
      {&kPhilippines, kIllegal, false, 4, 1000, true, 105},
      {&kPhilippines, kIllegal, true, 4, 1000, false, 0},
      {&kDubai, kLegal, true, 4, 1000, true, 101},  // the combo went to 0 at entry
      {&kDubai, kLegal, false, 4, 1000, false, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.country->scene) + " tray " + std::to_string(k.tray) + (k.intoGood ? " good" : " bad"));
    state().combo = k.comboBefore;
    state().score = k.scoreBefore;
    enter(*k.country, k.tray);
    // Read after entry and not taken from the case, because Dubai has set it to 0 by now: its
    // right sort pays 100 + 1 and leaves the combo at 1.
    const int combo = state().combo;
    d.clearLog();
    // A wrong sort makes no roll, so a roll queued for it would be taken as the draw for the next
    // tray.
    if (k.correct) queueNoRune();
    queueTray(kIllegal);
    if (k.intoGood) dropGood();
    else dropBad();

    EXPECT_EQ(logCount("correct!"), k.correct ? 1u : 0u);
    EXPECT_EQ(logCount("wrong!"), k.correct ? 0u : 1u);
    EXPECT_TRUE(d.sounds().startedSinceStop(k.correct ? "correct" : "buzzer"));
    if (k.correct) {
      EXPECT_EQ(state().score, k.scoreBefore + k.gain);
      EXPECT_EQ(state().combo, std::min(99, combo + 1));
      EXPECT_EQ(state().lives, 3);
      EXPECT_EQ(field(k.country->chance), "51");
    } else {
      EXPECT_EQ(state().score, std::max(0, k.scoreBefore - 50));
      EXPECT_EQ(state().combo, 0);
      EXPECT_EQ(state().lives, 2);
      EXPECT_FALSE(visible(k.country->badge3));
      EXPECT_EQ(field(k.country->chance), "0");  // a wrong sort rolls no rune
    }
    EXPECT_EQ(text(k.country->score), std::to_string(state().score));
    // The next tray came at once, with the draw after the roll.
    ASSERT_NE(tray(), nullptr);
    EXPECT_EQ(tray()->assetClass, "Illegal_Hand4");
    EXPECT_EQ(tray()->x, 510);
    EXPECT_EQ(tray()->y, 215);
    EXPECT_EQ(field(k.country->trayIndex), std::to_string(kIllegal));
    EXPECT_EQ(text("traytime"), std::to_string(k.country->trayTime));
    // Drops draws this case did not use, so that they can't decide the next case's first tray.
    d.random().clearQueue();
  }
}

// Score follows the combo, so the value at entry matters: with 7 carried in, the first right sort
// in China pays 108, while in Dubai it pays 101. The arcade target is set because the mode 2 rows
// play towards it.
TEST_F(Handheld, DubaiStartsAtComboZeroInBothModesTheOthersCarryIt) {
  const struct {
    const Country* country;
    int select;
    int comboAtEntry;
  } cases[] = {
      {&kChina, 1, 7}, {&kPhilippines, 2, 7}, {&kDubai, 1, 0}, {&kDubai, 2, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.country->scene) + " mode " + std::to_string(k.select));
    state().combo = 7;
    state().arcade_target = 1234;
    enter(*k.country, kLegal, k.select);
    EXPECT_EQ(state().combo, k.comboAtEntry);
  }
}

// With combo 4 a right sort is worth 105, doubled to 210. The Philippine extra for a legal tray is
// the old combo, 4, added outside the doubling, so the sum is 214 and not 218.
TEST_F(Handheld, DoubleScoreDoublesTheSortButNotThePhilippineTerm) {
  const struct {
    const Country* country;
    int gain;  // combo 4, a legal tray in the good bin
  } cases[] = {{&kChina, 210}, {&kPhilippines, 4 + 210}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.country->scene);
    enter(*k.country, kLegal);
    queueRune(1, 1, 2);
    queueTray(kLegal);
    dropGood();
    ASSERT_NE(d.find("pu3"), nullptr);
    d.click(*d.find("pu3"));
    ASSERT_TRUE(visible("MCdscore_status"));
    // The sort that released the rune has already changed the combo, so it is set again here to
    // make the expected gain exact.
    state().combo = 4;
    const int before = state().score;
    sortCorrectly();
    EXPECT_EQ(state().score, before + k.gain);
  }
}

TEST_F(Handheld, ARightBinRollsForARuneThatAnswersClicks) {
  for (const Country* country : kAll) {
    SCOPED_TRACE(country->scene);
    enter(*country, kIllegal);
    d.clearLog();
    // The three draws are the roll, the corner and the kind. A roll of 5 releases a rune, corner 1
    // puts it at 256, -50 and kind 3 is the object pu4.
    queueRune(5, 1, 3);
    queueTray(kLegal);
    dropBad();
    EXPECT_EQ(field(country->chance), "5");
    // The sort is logged before the roll.
    const std::vector<std::string>& lines = d.logLines();
    const auto sorted = std::find(lines.begin(), lines.end(), "correct!");
    const auto released = std::find(lines.begin(), lines.end(), "Runes spawned!");
    ASSERT_NE(released, lines.end());
    EXPECT_LT(sorted, released);
    EXPECT_EQ(logCount("3 spawned!"), 1u);
    ASSERT_NE(tray(), nullptr);
    EXPECT_EQ(tray()->assetClass, "Legal_Hand4");  // drawn after the rune's corner and kind

    const DisplayObject* rune = d.find("pu4");
    ASSERT_NE(rune, nullptr);
    EXPECT_EQ(rune->x, 256);
    EXPECT_EQ(rune->y, -50);
    const int before = state().score;
    // A tap must leave the rune and the score alone. The click that follows takes the rune away
    // and adds 15 seconds to both the stage clock and its label.
    d.tap(*rune);
    ASSERT_NE(d.find("pu4"), nullptr);
    EXPECT_EQ(state().score, before);
    const int clock = number(country->clock);
    d.click(*d.find("pu4"));
    EXPECT_EQ(d.find("pu4"), nullptr);
    EXPECT_EQ(number(country->clock), clock + 15);
    EXPECT_EQ(text(country->clockLabel), std::to_string(clock + 15));
  }
}

// Corner 1 starts a rune at y -50, so one frame moves it 15 px in China, to -35, and 25 px in
// Dubai, to -25.
TEST_F(Handheld, DubaiRunesFloatFaster) {
  const struct {
    const Country* country;
    double yAfterOneFrame;
  } cases[] = {{&kChina, -35}, {&kDubai, -25}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.country->scene);
    enter(*k.country, kLegal);
    queueRune(1, 1, 3);
    queueTray(kLegal);
    dropGood();
    ASSERT_NE(d.find("pu4"), nullptr);
    d.frames(1);
    EXPECT_EQ(d.find("pu4")->y, k.yAfterOneFrame);
  }
}

// China's bins span x -35 to 275 and 620 to 960, both with y 230 to 600, and a point one pixel
// outside must not sort. The other two countries have smaller bins, so their rows include points
// that would sort in China, such as 250, 400.
TEST_F(Handheld, BinsAreTheirRectanglesEdgesIncluded) {
  const struct {
    const Country* country;
    double x, y;
    bool sorts;
  } cases[] = {
      {&kChina, -35, 230, true},   {&kChina, 275, 600, true},   {&kChina, 276, 400, false},
      {&kChina, 100, 229, false},  {&kChina, 100, 601, false},  {&kChina, -36, 400, false},
      {&kChina, 620, 230, true},   {&kChina, 960, 600, true},   {&kChina, 619, 400, false},
      {&kChina, 961, 400, false},  {&kChina, 510, 215, false},  {&kChina, 450, 400, false},
      {&kPhilippines, 225, 500, true}, {&kPhilippines, 250, 400, false}, {&kPhilippines, 100, 550, false},
      {&kPhilippines, 910, 500, true}, {&kPhilippines, 930, 400, false}, {&kDubai, 225, 230, true},
      {&kDubai, 100, 501, false},  {&kDubai, 911, 300, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.country->scene) + " at " + std::to_string(k.x) + ", " + std::to_string(k.y));
    // Picks the tray that belongs on the side it is dropped on, so a drop that reaches a bin is a
    // right sort and a count of 0 can only mean a miss.
    enter(*k.country, k.x < 400 ? kLegal : kIllegal);
    queueNoRune();
    queueTray(kLegal);
    dropAt(k.x, k.y);
    EXPECT_EQ(number("trays"), k.sorts ? 2 : 1);
    EXPECT_EQ(logCount("correct!"), k.sorts ? 1u : 0u);
    d.clearLog();
    // A drop outside the bins consumes neither the roll nor the tray queued for it, and both would
    // otherwise feed the next case.
    d.random().clearQueue();
  }
}

TEST_F(Handheld, ATrayDroppedBesideTheBinsLiesThereAndCanBeDraggedAgain) {
  enter(kChina, kLegal);
  state().score = 500;
  const ObjectId first = tray()->id;
  // The first drop puts the tray back where it came and the second moves it. The same id after
  // both shows that it was moved and not replaced.
  dropAt(510, 215);
  dropAt(400, 150);
  ASSERT_NE(tray(), nullptr);
  EXPECT_EQ(tray()->id, first);
  EXPECT_EQ(tray()->x, 400);
  EXPECT_EQ(tray()->y, 150);
  EXPECT_EQ(state().score, 500);
  EXPECT_EQ(state().lives, 3);
  EXPECT_EQ(field("dragging"), "false");
  EXPECT_FALSE(d.sounds().startedSinceStop("buzzer"));
  EXPECT_FALSE(d.sounds().startedSinceStop("correct"));

  // It still expires on time, 7 s after it came.
  d.waitMs(6000);
  ASSERT_NE(tray(), nullptr);
  EXPECT_EQ(tray()->id, first);
  EXPECT_EQ(text("traytime"), "1");
  queueTray(kIllegal);
  d.waitMs(1000);
  // The tray came at 4000 and lives 7000 ms, so being dragged twice has not restarted its time.
  EXPECT_EQ(now(), 11000);
  EXPECT_EQ(state().lives, 2);
  ASSERT_NE(tray(), nullptr);
  EXPECT_NE(tray()->id, first);

  // And a tray moved once can still be sorted.
  dropAt(700, 100);
  queueNoRune();
  queueTray(kLegal);
  dropBad();
  // The count is of trays that came: the first, the one after the expiry and the one after this
  // sort. The drop at 700, 100 lies above the bin's top edge of 230 and adds none.
  EXPECT_EQ(number("trays"), 3);
  EXPECT_EQ(logCount("correct!"), 1u);
}

TEST_F(Handheld, TheTrayFollowsThePointerKeepingItsOffsetWhilePressed) {
  enter(kChina, kLegal);
  pressAt(530, 225);  // 20 px right of and 10 px below the tray's reference point
  EXPECT_EQ(field("dragging"), "true");
  d.move(300, 300);
  EXPECT_EQ(tray()->x, 280);
  EXPECT_EQ(tray()->y, 290);
  d.frames(3);
  // This puts the tray at 130, 400, inside the good bin, so the missing sort shows that position
  // alone does not trigger one.
  d.move(150, 410);
  EXPECT_EQ(tray()->x, 130);
  EXPECT_EQ(tray()->y, 400);
  EXPECT_EQ(logCount("correct!"), 0u);  // only a release sorts
  queueNoRune();
  queueTray(kIllegal);
  d.release();
  EXPECT_EQ(logCount("correct!"), 1u);
  // The next tray does not follow the pointer.
  d.move(600, 500);
  ASSERT_NE(tray(), nullptr);
  EXPECT_EQ(tray()->x, 510);
  EXPECT_EQ(tray()->y, 215);
}

TEST_F(Handheld, ATrayHeldWhenItExpiresIsTakenAway) {
  enter(kDubai, kLegal);
  const ObjectId held = tray()->id;
  d.press(*tray());
  d.move(95, 365);  // over the good bin, still held
  queueTray(kIllegal);
  // Three seconds is the whole life of a Dubai tray, so it expires while the pointer still holds
  // it.
  d.waitMs(3000);
  EXPECT_EQ(d.platform().display.get(held), nullptr);
  EXPECT_EQ(logCount("TRAY EXPIRED!"), 1u);
  EXPECT_EQ(state().lives, 2);
  ASSERT_NE(tray(), nullptr);
  EXPECT_EQ(tray()->assetClass, "Illegal_Hand4");
  // Letting go afterwards sorts nothing and the new tray stays put.
  d.move(765, 365);
  d.release();
  EXPECT_EQ(tray()->x, 510);
  EXPECT_EQ(tray()->y, 215);
  EXPECT_EQ(logCount("correct!") + logCount("wrong!"), 0u);
  EXPECT_EQ(number("trays"), 2);
}

// Correct sorts every second until the clock reads `left` with a tray up.
struct PlayedOut : Handheld {
  // Sorts after each second except the one that reaches the target, so the tray left up is already
  // a second old. The assertions stop this helper alone, not the test that called it.
  void playUntilTheClockReads(int left) {
    while (number(c->clock) > left) {
      d.waitMs(1000);
      if (number(c->clock) > left) sortCorrectly();
    }
    ASSERT_EQ(field(c->result), "");
    ASSERT_NE(tray(), nullptr);
    ASSERT_EQ(text(c->clockLabel), std::to_string(left));
  }
  void playUntilTheClockRunsOut() { playUntilTheClockReads(0); }
};

TEST_F(PlayedOut, TheTrayUpWhenTheClockRunsOutStillScoresThenTheStageIsCleared) {
  enter(kChina, kLegal);
  playUntilTheClockRunsOut();
  state().combo = 0;
  // With combo 0 the last sort pays 101 and lands on exactly 3000, which shows that reaching the
  // target is enough to clear the stage.
  state().score = 3000 - 101;
  queueNoRune();
  dropGood();
  EXPECT_EQ(state().score, 3000);
  EXPECT_EQ(field("c3_result"), "cleared");
  EXPECT_EQ(tray(), nullptr);
  EXPECT_NE(d.find("cleared"), nullptr);
  EXPECT_NE(d.find("homebtn"), nullptr);
  EXPECT_EQ(d.find("retry"), nullptr);
  ASSERT_NE(d.find("go"), nullptr);
  d.waitMs(3000);
  EXPECT_EQ(text("timer_hand"), "0");
  EXPECT_EQ(tray(), nullptr);

  d.tap(*d.find("go"));  // the results buttons answer clicks only
  EXPECT_EQ(d.game().sceneName(), "China_Handheld");
  d.click(*d.find("go"));
  EXPECT_EQ(d.game().sceneName(), "Tutorial_4");
  EXPECT_FALSE(d.sounds().startedSinceStop("handheld_sfx"));
}

// A score of 3050 drops to 3000 and still clears, while 3049 drops to 2999 and fails.
TEST_F(PlayedOut, TheTrayUpWhenTheClockRunsOutEndsTheStageWhenItExpires) {
  // The expiry's 50 points count before the outcome is judged.
  const struct {
    int scoreBefore;
    const char* result;
  } cases[] = {{3050, "cleared"}, {3049, "failed"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.scoreBefore);
    enter(kChina, kLegal);
    playUntilTheClockRunsOut();  // the last tray came a second before
    state().score = k.scoreBefore;
    // The tray is one second old here and lives seven, so after five more it is still up and the
    // outcome still open. The sixth ends both.
    d.waitMs(5000);
    ASSERT_NE(tray(), nullptr);
    EXPECT_EQ(field("c3_result"), "");
    d.waitMs(1000);
    EXPECT_EQ(tray(), nullptr);
    EXPECT_EQ(state().lives, 2);
    EXPECT_EQ(field("c3_result"), k.result);
    EXPECT_NE(d.find(k.result), nullptr);
    EXPECT_EQ(text("traytime"), "1");  // it keeps the last number
  }
}

TEST_F(PlayedOut, ATimeRuneCollectedAtZeroKeepsPlayGoing) {
  enter(kChina, kLegal);
  playUntilTheClockReads(1);
  queueRune(1, 1, 3);
  queueTray(kLegal);
  dropGood();
  // The clock reaches 0 with a tray still up, so the stage has not ended yet and the rune can
  // still be clicked.
  d.waitMs(1000);
  ASSERT_EQ(text("timer_hand"), "0");
  ASSERT_NE(tray(), nullptr);
  ASSERT_NE(d.find("pu4"), nullptr);
  d.click(*d.find("pu4"));
  EXPECT_EQ(text("timer_hand"), "15");
  // At zero this sort would have ended the stage. With 15 seconds back on the clock it brings
  // another tray, and the clock goes on counting.
  sortCorrectly();
  EXPECT_EQ(field("c3_result"), "");
  ASSERT_NE(tray(), nullptr);
  d.waitMs(1000);
  EXPECT_EQ(text("timer_hand"), "14");
}

TEST_F(PlayedOut, GoLeadsToTheCountrysBriefingOrTheArcade) {
  const struct {
    const Country* country;
    int select;
    const char* to;
  } cases[] = {
      {&kChina, 1, "Tutorial_4"},
      {&kPhilippines, 1, "Tutorial_5"},
      {&kDubai, 1, "Tutorial_6"},
      {&kDubai, 2, "Arcade"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.country->scene) + " mode " + std::to_string(k.select));
    state().arcade_target = 500;
    enter(*k.country, kLegal, k.select);
    playUntilTheClockRunsOut();
    // Set after the long run, so that the outcome does not depend on the points collected on the
    // way: 5000 is enough in each row, for the story stages as well as the arcade target of 500.
    state().score = 5000;
    queueNoRune();
    dropGood();
    ASSERT_EQ(field(k.country->result), "cleared");
    d.click(*d.find("go"));
    EXPECT_EQ(d.game().sceneName(), k.to);
    EXPECT_FALSE(d.sounds().startedSinceStop("handheld_sfx"));
    d.random().clearQueue();
  }
}

TEST_F(Handheld, ArcadeCarriesLivesAndTargetAndEndsAtOnceWithNoneLeft) {
  state().arcade_target = 2500;
  enter(kChina, kLegal, 2, 2);
  EXPECT_EQ(state().target_score, 2500);
  EXPECT_EQ(state().lives, 2);
  EXPECT_FALSE(visible("badge3_hand"));
  ASSERT_NE(tray(), nullptr);

  // No lives at all: the end test at the start of play ends it before any tray.
  d.game().changeScene("China_Handheld");
  // Set during the countdown, so the stage finds no lives when play starts at 4 s. It then fails
  // at once, though the clock has not run.
  state().lives = 0;
  d.waitMs(4000);
  EXPECT_EQ(tray(), nullptr);
  EXPECT_EQ(field("c3_result"), "failed");
  EXPECT_NE(d.find("homebtn"), nullptr);
  EXPECT_EQ(d.find("retry"), nullptr);
}

}  // namespace
}  // namespace vh
