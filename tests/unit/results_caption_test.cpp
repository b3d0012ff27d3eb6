// What the results say under the stamp: why the round ended, and the right
// and wrong calls the tally counted.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "boss_play.hpp"
#include "play/results_caption.hpp"
#include "play/tally.hpp"
#include "walkthrough_play.hpp"

namespace vh {
namespace {

TEST(ResultsCaption, SaysWhyInTheGamesWordsAndCountsTheCalls) {
  struct Case {
    bool canClear;
    int score, target, lives, rights, wrongs;
    RoundEnd end;
    std::string caption;
  };
  const std::vector<Case> cases{
      {true, 1342, 1000, 0, 12, 3, RoundEnd::OutOfLives, "Out of lives\nRight 12 \u00b7 Wrong 3"},
      {true, 780, 1000, 2, 7, 1, RoundEnd::TargetNotReached, "Target not reached\nRight 7 \u00b7 Wrong 1"},
      {true, 1342, 1000, 1, 12, 2, RoundEnd::Cleared, "1342 / 1000\nRight 12 \u00b7 Wrong 2"},
      {true, 1000, 1000, 3, 9, 0, RoundEnd::Cleared, "1000 / 1000\nRight 9 \u00b7 Wrong 0"},
      {false, 5000, 0, 2, 30, 0, RoundEnd::OutOfTime, "Out of time\nRight 30 \u00b7 Wrong 0"},
      {false, 5000, 0, 0, 30, 0, RoundEnd::OutOfLives, "Out of lives\nRight 30 \u00b7 Wrong 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    const RoundEnd end = roundEnd(c.canClear, c.score, c.target, c.lives);
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(resultsCaption({.end = end, .score = c.score, .target = c.target, .rights = c.rights, .wrongs = c.wrongs}),
              c.caption);
  }
}

TEST(ResultsCaption, ALostFightSaysHowItWentInsteadOfCallsItNeverMade) {
  struct Case {
    int lives, bombs, health, maxHealth;
    std::string caption;
  };
  const std::vector<Case> cases{
      {0, 3, 1200, 2200, "Out of lives \u00b7 3 bombs went off"},
      {0, 1, 1200, 2200, "Out of lives \u00b7 1 bomb went off"},
      {0, 0, 1200, 2200, "Out of lives"},  // lives gone some other way: nothing to count
      {2, 4, 2200, 2200, "Out of time \u00b7 Boss at 100% health"},
      {1, 2, 770, 2200, "Out of time \u00b7 Boss at 35% health"},
      {3, 0, 1, 3200, "Out of time \u00b7 Boss at 1% health"},  // any health left is never 0%
      {3, 0, 0, 3200, "Out of time \u00b7 One more hit would have won"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    const RoundEnd end = roundEnd(false, 5000, 0, c.lives);
    const FightSummary fight{.bombsWentOff = c.bombs, .health = c.health, .maxHealth = c.maxHealth};
    EXPECT_EQ(resultsCaption({.end = end, .score = 5000, .rights = 120, .fight = fight}), c.caption);
  }
}

// The caption the game put on its results stamp, once the results are up.
std::string stampCaption(HeadlessGame& d) {
  for (const char* stamp : {"failed", "cleared"}) {
    if (const DisplayObject* o = d.find(stamp)) return o->hint.caption;
  }
  return "<no stamp>";
}

struct Played {
  std::string what;
  std::function<void(StagePlay&)> play;  // from a started game to the results
  std::function<std::string(StagePlay&)> why;  // the first line, from the game at its results
  std::string stamp;
};

std::function<std::string(StagePlay&)> says(std::string why) {
  return [why](StagePlay&) { return why; };
}

// A stage ends at the first end test after its clock ran out: the next passenger.
void untilClockOut(StagePlay& p) {
  for (int i = 0; i < 2000 && p.field("stageClock") != "0"; ++i) p.d.frames(1);
  ASSERT_EQ(p.field("stageClock"), "0");
}
void untilResults(StagePlay& p) {
  for (int i = 0; i < 2000 && p.field("result").empty(); ++i) p.d.frames(1);
  p.d.frames(40);  // the stamp faded in
}

// Legal passengers only from now on (and rune rolls of 7): every one let through is a right call.
void onlyLegalPassengers(WalkthroughPlay& p) {
  for (int i = 0; i < 300; ++i) p.queuePassenger(2);
}

TEST(ResultsCaption, EachWayARoundEndsIsOnItsStamp) {
  const std::vector<Played> cases{
      {"a stage: three legal passengers tapped, one illegal",
       [](StagePlay& s) {
         auto& p = static_cast<WalkthroughPlay&>(s);
         p.enter(1, 25);
         p.untilTappable();
         p.tapPerson();
         for (int i = 0; i < 3; ++i) {
           p.queuePassenger(2);
           p.untilNext();
           p.untilTappable();
           p.tapPerson();
         }
         p.d.frames(40);
       },
       says("Out of lives"), "failed"},
      {"a stage: the clock ran out below the target",
       [](StagePlay& s) {
         auto& p = static_cast<WalkthroughPlay&>(s);
         p.enter(1, 25);
         p.untilTappable();
         p.tapPerson();
         onlyLegalPassengers(p);
         untilClockOut(p);
         p.state().score = 0;  // far below the target at the end
         untilResults(p);
       },
       says("Target not reached"), "failed"},
      {"a stage cleared: the score against the target",
       [](StagePlay& s) {
         auto& p = static_cast<WalkthroughPlay&>(s);
         p.enter(1, 25);
         p.untilTappable();
         p.tapPerson();
         onlyLegalPassengers(p);
         untilClockOut(p);
         p.state().score = 1342;
         untilResults(p);
       },
       [](StagePlay& p) {
         EXPECT_GE(p.state().score, 1342);
         EXPECT_EQ(p.state().target_score, 1000);
         return std::to_string(p.state().score) + " / 1000";
       },
       "cleared"},
  };
  for (const Played& c : cases) {
    SCOPED_TRACE(c.what);
    WalkthroughPlay walk;
    StagePlay& s = walk;
    s.d.start();
    c.play(s);
    ASSERT_NE(s.d.find(c.stamp), nullptr) << "no " << c.stamp << " stamp";
    // Every call a stage judges is in its log as it is judged.
    const std::size_t rights = s.logCount("correct!"), wrongs = s.logCount("wrong!");
    EXPECT_EQ(stampCaption(s.d),
              c.why(s) + "\nRight " + std::to_string(rights) + " \u00b7 Wrong " + std::to_string(wrongs));
  }
}

TEST(ResultsCaption, ALostFightsStampSaysTheBombsThatWentOffOrTheHealthTheBossKept) {
  struct Case {
    const char* what;
    std::function<void(BossPlay&)> play;  // from a started game to the results
    std::function<std::string(BossPlay&)> caption;
  };
  const std::vector<Case> cases{
      {"out of lives: three bombs went off while he was hit",
       [](BossPlay& p) {
         p.enter(kBoss1, 2, 3);
         for (int i = 0; i < 3000 && p.field("result").empty(); ++i) {
           // Hits on him between the bombs: calls a stage would count.
           if (i % 30 == 0 && p.d.find(std::string(kBoss1.bossClass)) != nullptr) {
             p.queueNoRune();
             p.d.tap(*p.d.find(std::string(kBoss1.bossClass)));
           }
           p.d.frames(1);
         }
         ASSERT_EQ(p.logCount("Bomb exploded!"), 3u);
       },
       [](BossPlay&) { return std::string("Out of lives \u00b7 3 bombs went off"); }},
      {"the boss clock ran out: his health as it was",
       [](BossPlay& p) {
         p.enter(kBoss1, 1);
         p.fields(kBoss1).currentHP = 770;  // of 2200
         p.fields(kBoss1).secondsLeft = 1;
         p.d.waitMs(1000);
       },
       [](BossPlay& p) {
         EXPECT_EQ(p.fields(kBoss1).maxHP, 2200);
         return std::string("Out of time \u00b7 Boss at 35% health");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BossPlay p;
    p.d.start();
    c.play(p);
    p.d.frames(40);
    ASSERT_NE(p.d.find("failed"), nullptr) << "no failed stamp";
    EXPECT_EQ(stampCaption(p.d), c.caption(p));
  }
}

TEST(ResultsCaption, TheTallyCountsRightAndWrongCallsOfItsRoundOnlyAndNoRunes) {
  GameState state;
  bool doubleScore = false;
  Tally t(state, doubleScore);
  t.right(Tally::kAward);
  t.startDoubleScore(10);  // runes score, but are no calls
  t.bonus(10);
  t.right(Tally::kAward);
  t.wrong({});
  t.loseLife();  // a bomb: no call
  t.gainLife();
  EXPECT_EQ(t.rights(), 2);
  EXPECT_EQ(t.wrongs(), 1);
  Tally next(state, doubleScore);
  EXPECT_EQ(next.rights() + next.wrongs(), 0) << "a new round counts afresh";
}

}  // namespace
}  // namespace vh
