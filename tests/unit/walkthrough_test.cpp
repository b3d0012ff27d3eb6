#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "walkthrough_play.hpp"

namespace vh {
namespace {

struct Walkthrough : StageTest<WalkthroughPlay> {};

TEST_F(Walkthrough, CountdownThenHudThenThePassengerWalksInStandsAndWalksOut) {
  state().select = Mode::Story;
  state().username = "Ana";
  state().character = "officer3";
  state().score = 250;
  d.game().changeScene("China_Walkthrough");
  EXPECT_EQ(state().temp_score, 250);
  EXPECT_EQ(state().target_score, 1000);
  EXPECT_EQ(text("c1_username"), "Ana");
  EXPECT_EQ(text("score_c1"), "250");
  EXPECT_EQ(text("target_c1"), "1000");
  EXPECT_EQ(text("timer_c1"), "30");
  EXPECT_TRUE(visible("portrait3"));
  EXPECT_FALSE(visible("portrait1"));
  EXPECT_FALSE(visible("MCdscore_status"));
  EXPECT_FALSE(visible("c1_combo"));
  EXPECT_TRUE(d.device().touchPoints);
  const std::string readyText = text("ready_c1");

  d.frames(29);  // 966 ms: the layout's text still shows
  EXPECT_EQ(text("ready_c1"), readyText);
  for (const char* digit : {"3", "2", "1"}) {
    d.waitMs(1000);
    EXPECT_EQ(text("ready_c1"), digit);
    EXPECT_TRUE(d.sounds().startedSinceStop("beep"));
  }
  EXPECT_EQ(person(), nullptr);
  queuePassenger(25);
  while (person() == nullptr && d.platform().nowMs() < 5000) d.frames(1);
  EXPECT_EQ(d.platform().nowMs(), 4000);
  EXPECT_EQ(text("ready_c1"), "");
  const SoundEvent* bg = d.sounds().latestStart("BG");
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->offsetMs, 1000);
  EXPECT_EQ(bg->loops, 100);
  ASSERT_NE(person(), nullptr);
  EXPECT_EQ(person()->assetClass, "Illegal1_6");

  // Walk in at 60 px a frame from -20 (the first step comes in the frame it
  // appears), clamped at the centre; not tappable on the way.
  std::vector<double> xs{person()->x};
  while (person()->x < 512) {
    EXPECT_EQ(field("tappable"), "false");
    d.frames(1);
    xs.push_back(person()->x);
  }
  EXPECT_EQ(xs, (std::vector<double>{40, 100, 160, 220, 280, 340, 400, 460, 512}));
  EXPECT_EQ(person()->y, 380);
  EXPECT_EQ(field("tappable"), "true");

  // It stands for a second, then takes one 80 px step a frame, and the clock ticked meanwhile.
  d.frames(29);
  EXPECT_EQ(person()->x, 512);
  d.frames(1);
  EXPECT_EQ(person()->x, 592);
  EXPECT_EQ(text("timer_c1"), "29");
  d.frames(5);
  EXPECT_EQ(person()->x, 992);
  queuePassenger(0);  // an illegal passenger let through is wrong: no rune roll
  d.frames(1);  // 1072 >= W: gone, and the next one comes in the same update
  EXPECT_EQ(logCount("wrong!"), 1u);
  EXPECT_EQ(state().lives, 2);
  ASSERT_NE(person(), nullptr);
  EXPECT_EQ(person()->assetClass, "Legal1_1");
}

TEST_F(Walkthrough, EachPassengerIsJudgedExactlyOnce) {
  struct Case {
    int passenger;
    bool tap;
    bool correct;
  } cases[] = {
      {25, true, true},    // illegal, tapped
      {3, false, true},    // legal, let through
      {4, true, false},    // legal, tapped
      {39, false, false},  // illegal, let through
  };
  enter(1, cases[0].passenger);
  int score = 0, combo = 0, lives = 3;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.passenger);
    d.clearLog();
    untilTappable();
    if (c.correct) queueNoRune();
    if (c.tap) {
      tapPerson();
      tapPerson();  // the second tap does nothing
    }
    if (i + 1 < std::size(cases)) queuePassenger(cases[i + 1].passenger);
    untilNext();
    if (c.correct) {
      combo += 1;
      score += 100 + combo;
    } else {
      combo = 0;
      score = std::max(0, score - 50);
      lives -= 1;
    }
    EXPECT_EQ(logCount(c.correct ? "correct!" : "wrong!"), 1u);
    EXPECT_EQ(logCount(c.correct ? "wrong!" : "correct!"), 0u);
    EXPECT_EQ(state().score, score);
    EXPECT_EQ(state().combo, combo);
    EXPECT_EQ(state().lives, lives);
    EXPECT_EQ(text("score_c1"), std::to_string(score));
    EXPECT_TRUE(d.sounds().startedSinceStop(c.correct ? "correct" : "buzzer"));
  }
  EXPECT_TRUE(visible("badge1_c1"));
  EXPECT_FALSE(visible("badge2_c1"));
  EXPECT_FALSE(visible("badge3_c1"));
}

TEST_F(Walkthrough, ComboLabelShowsAfterACorrectTapAndHidesWhenTheNextWalksIn) {
  enter(1, 30);
  untilTappable();
  queueNoRune();
  tapPerson();
  EXPECT_EQ(text("c1_combo"), "+1!");
  EXPECT_TRUE(visible("c1_combo"));
  queuePassenger(31);
  untilNext();
  EXPECT_TRUE(visible("c1_combo"));  // the new passenger's first step hides it
  d.frames(1);
  EXPECT_FALSE(visible("c1_combo"));
}

TEST_F(Walkthrough, LastLifeLostMidWalkThenFailedWithHomeOnlyInArcade) {
  state().arcade_target = 1500;
  enter(2, 5, 1);
  EXPECT_EQ(state().target_score, 1500);
  EXPECT_TRUE(visible("badge1_c1"));
  EXPECT_FALSE(visible("badge2_c1"));
  untilTappable();
  tapPerson();  // a legal passenger: the last life goes
  EXPECT_EQ(state().lives, 0);
  EXPECT_FALSE(visible("badge1_c1"));
  EXPECT_EQ(d.find("failed"), nullptr);  // it walks on first
  untilNext();
  EXPECT_EQ(logCount("wrong!"), 1u);
  EXPECT_EQ(field("result"), "failed");
  const DisplayObject* overlay = d.find("failed");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->x, 512);
  EXPECT_EQ(overlay->y, 300);
  EXPECT_NE(d.find("homebtn"), nullptr);
  EXPECT_EQ(d.find("retry"), nullptr);
  EXPECT_EQ(d.find("go"), nullptr);
  d.frames(10);
  EXPECT_NEAR(d.find("failed")->alpha, 0.3, 1e-9);
  d.frames(40);
  EXPECT_EQ(d.find("failed")->alpha, 1.0);
}

TEST_F(Walkthrough, ClockRunsOutAndTheLastPassengerStillCounts) {
  enter(1, 0);
  // Legal passengers walk through, each a correct judgement at the exit.
  for (int i = 0; i < 40; ++i) {
    queueNoRune();
    queuePassenger(0);
  }
  while (number("StageTimer_C1") > 0) d.frames(1);
  ASSERT_EQ(field("result"), "");
  ASSERT_NE(person(), nullptr);
  EXPECT_EQ(text("timer_c1"), "0");
  // Just short of the target: the passenger still on screen clears it exactly.
  state().combo = 0;
  state().score = 1000 - 101;
  untilNext();
  EXPECT_EQ(state().score, 1000);
  EXPECT_EQ(state().lives, 3);
  EXPECT_EQ(field("result"), "cleared");
  EXPECT_NE(d.find("cleared"), nullptr);
  EXPECT_NE(d.find("go"), nullptr);
  EXPECT_FALSE(visible("c1_combo")) << "the last call's combo stays behind the stamp";
  d.waitMs(3000);
  EXPECT_EQ(text("timer_c1"), "0");  // frozen, never negative

  d.tap(*d.find("go"));
  EXPECT_EQ(d.game().sceneName(), "Tutorial_2");
  EXPECT_FALSE(d.sounds().startedSinceStop("BG"));
}

}  // namespace
}  // namespace vh

namespace vh {
namespace {

// Runes of a stage, seen in the China walkthrough.
struct Runes : Walkthrough {
  // Taps the illegal passenger now standing at the centre.
  void tapWithRune(int roll, int corner, int kind) {
    untilTappable();
    queueRune(roll, corner, kind);
    tapPerson();
  }
  // Illegal passengers, each tapped late on its way out, until the clock
  // reads 0 with an untapped one on screen.
  void playUntilTheClockRunsOut() {
    for (;;) {
      while (number("StageTimer_C1") > 0 && person()->x < 900) d.frames(1);
      if (number("StageTimer_C1") == 0) break;
      queueNoRune();
      tapPerson();
      queuePassenger(25);
      untilNext();
    }
    ASSERT_EQ(field("result"), "");
    ASSERT_EQ(text("timer_c1"), "0");
  }
};

TEST_F(Runes, ARollOfFiveReleasesAndSixDoesNot) {
  enter(1, 25);
  tapWithRune(6, 1, 2);
  EXPECT_EQ(field("china1_chance"), "6");
  EXPECT_EQ(logCount("Runes spawned!"), 0u);
  EXPECT_EQ(rune(), nullptr);
  d.random().clearQueue();

  queuePassenger(30);
  untilNext();
  tapWithRune(5, 1, 2);
  EXPECT_EQ(logCount("Runes spawned!"), 1u);
  EXPECT_EQ(logCount("2 spawned!"), 1u);
  ASSERT_NE(d.find("pu3"), nullptr);
  EXPECT_EQ(d.find("pu3")->x, 256);
  EXPECT_EQ(d.find("pu3")->y, -50);
}

TEST_F(Runes, KindsAreSubstitutedByLivesAndDoubleScore) {
  enter(1, 25);
  // Three lives: a life rune becomes a time rune.
  tapWithRune(1, 3, 1);
  EXPECT_EQ(logCount("3 spawned!"), 1u);
  ASSERT_NE(d.find("pu4"), nullptr);
  EXPECT_EQ(d.find("pu4")->x, 768);
  EXPECT_EQ(d.find("pu4")->y, 650);
  d.tap(*d.find("pu4"));

  // A double-score rune, collected: now a second one becomes a time rune.
  queuePassenger(26);
  untilNext();
  tapWithRune(2, 2, 2);
  ASSERT_NE(d.find("pu3"), nullptr);
  d.tap(*d.find("pu3"));
  EXPECT_EQ(field("china1_dscore_status"), "1");
  queuePassenger(27);
  untilNext();
  d.clearLog();
  tapWithRune(2, 4, 2);
  EXPECT_EQ(logCount("3 spawned!"), 1u);
  d.tap(*d.find("pu4"));

  // Fewer than three lives: a life rune stays one.
  state().lives = 2;
  queuePassenger(28);
  untilNext();
  d.clearLog();
  tapWithRune(3, 1, 1);
  EXPECT_EQ(logCount("1 spawned!"), 1u);
  ASSERT_NE(d.find("pu1"), nullptr);
}

TEST_F(Runes, CollectingGivesTheEffectAndBonus) {
  enter(1, 25);
  state().lives = 2;
  state().combo = 9;
  tapWithRune(1, 1, 1);  // the tap makes combo 10
  state().lives = 3;     // back to three before the collection
  const int before = state().score;
  d.tap(*d.find("pu1"));
  EXPECT_EQ(state().lives, 3);  // no fourth life
  EXPECT_EQ(state().combo, 11);
  EXPECT_EQ(state().score, before + 50 + 11);
  EXPECT_EQ(rune(), nullptr);

  queuePassenger(26);
  untilNext();
  state().combo = 9;
  tapWithRune(1, 1, 2);  // combo 10
  const int beforeDouble = state().score;
  d.tap(*d.find("pu3"));
  EXPECT_EQ(state().score, beforeDouble + 2 * (50 + 11));
  EXPECT_TRUE(visible("MCdscore_status"));

  // While it runs a correct judgement counts twice.
  queuePassenger(27);
  untilNext();
  untilTappable();
  queueNoRune();
  const int beforeTap = state().score;
  tapPerson();
  EXPECT_EQ(state().score, beforeTap + 2 * (100 + 12));
}

TEST_F(Runes, DoubleScoreEndsFourteenSecondsAfterTheCollection) {
  enter(1, 25);
  tapWithRune(1, 1, 2);
  d.tap(*d.find("pu3"));
  const std::int64_t collected = d.platform().nowMs();
  while (field("china1_dscore_status") == "1" && d.platform().nowMs() < collected + 20000) d.frames(1);
  EXPECT_EQ(d.platform().nowMs() - collected, 14000);
  EXPECT_FALSE(visible("MCdscore_status"));
  EXPECT_EQ(logCount("Seconds elapsed: 14"), 1u);
  EXPECT_EQ(logCount("Seconds elapsed: 15"), 0u);
  EXPECT_EQ(logCount("SCORE TIMED: 15"), 1u);
}

TEST_F(Runes, RunesFloatAcrossAndVanishPastTheFarEdgeOrWhenTheLivesAreGone) {
  enter(1, 25);
  tapWithRune(1, 1, 2);
  const DisplayObject* r = d.find("pu3");
  ASSERT_NE(r, nullptr);
  const ObjectId id = r->id;
  d.frames(1);
  ASSERT_NE(d.platform().display.get(id), nullptr);
  EXPECT_EQ(d.platform().display.get(id)->y, -35);
  const double x = d.platform().display.get(id)->x;
  EXPECT_GE(std::abs(x - 256), 1);
  EXPECT_LE(std::abs(x - 256), 10);
  // -50 + 15k > 650 first at k = 47.
  d.frames(45);
  EXPECT_NE(d.platform().display.get(id), nullptr);
  d.frames(1);
  EXPECT_EQ(d.platform().display.get(id), nullptr);
  EXPECT_EQ(logCount("PU GONE! 1"), 1u);

  // The last life lost: a rune on screen goes on the next frame.
  queuePassenger(26);
  untilNext();
  tapWithRune(1, 3, 2);
  ASSERT_NE(rune(), nullptr);
  state().lives = 0;
  d.frames(1);
  EXPECT_EQ(rune(), nullptr);
}

TEST_F(Runes, TimeRuneCollectedWithTheClockAtZeroKeepsThePlayGoing) {
  enter(1, 25);
  playUntilTheClockRunsOut();
  tapWithRune(1, 1, 3);
  ASSERT_NE(rune(), nullptr);
  d.tap(*rune());
  EXPECT_EQ(text("timer_c1"), "15");
  queuePassenger(25);
  untilNext();
  EXPECT_EQ(field("result"), "");
  const int left = number("StageTimer_C1");
  EXPECT_GT(left, 0);
  EXPECT_LT(left, 15);
  d.waitMs(1000);
  EXPECT_EQ(number("StageTimer_C1"), left - 1);
}

TEST_F(Runes, RuneStillCollectableOverTheResults) {
  enter(1, 25);
  playUntilTheClockRunsOut();
  tapWithRune(1, 1, 2);
  const DisplayObject* floating = rune();
  ASSERT_NE(floating, nullptr);
  const ObjectId id = floating->id;
  untilNext();  // the tapped passenger walks out: the stage ends
  ASSERT_EQ(field("result"), "cleared");
  ASSERT_NE(d.platform().display.get(id), nullptr);
  const int before = state().score;
  d.tap(*d.platform().display.get(id));
  EXPECT_EQ(state().score, before + 2 * (50 + state().combo));
  EXPECT_EQ(text("score_c1"), std::to_string(state().score));
}

}  // namespace
}  // namespace vh
