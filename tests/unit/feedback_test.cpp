// What the game tells the renderers' effects (display-only) and the buzzes it
// asks of the device: the points a call really gave, where it was judged, the
// hits, the bombs told apart, the lives lost.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "boss_play.hpp"
#include "platform/stage.hpp"
#include "walkthrough_play.hpp"

namespace vh {
namespace {

// The newest told thing of a kind since `from` (a serial), if any.
std::optional<Feedback> newest(const DisplayList& display, Feedback::Kind kind, std::uint64_t from = 0) {
  std::optional<Feedback> found;
  for (const Feedback& f : display.told()) {
    if (f.kind == kind && f.serial > from) found = f;
  }
  return found;
}

std::uint64_t lastSerial(const DisplayList& display) {
  return display.told().empty() ? 0 : display.told().back().serial;
}

using FeedbackWalkthrough = StageTest<WalkthroughPlay>;

TEST_F(FeedbackWalkthrough, EachCallTellsThePointsItReallyGaveWhereItWasJudgedAndOnlyAMistakeBuzzes) {
  struct Case {
    const char* what;
    int passenger;  // 0..19 legal, 20..39 illegal
    int scoreBefore, comboBefore;
    bool right;
    int points;
    bool buzz, lifeLost;
  } cases[] = {
      {"an illegal passenger stopped", 25, 300, 4, true, 105, false, false},
      {"the combo reaching ten", 26, 300, 9, true, 110, false, false},
      {"a legal passenger stopped", 4, 300, 6, false, -50, true, true},
      {"a mistake at a score below the penalty", 5, 20, 0, false, -20, true, true},
      {"a mistake at no score at all still buzzes", 6, 0, 0, false, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enter(1, c.passenger);
    untilTappable();
    state().score = c.scoreBefore;
    state().combo = c.comboBefore;
    state().lives = 3;
    const DisplayList& display = d.platform().display;
    const std::uint64_t from = lastSerial(display);
    const std::size_t buzzes = d.device().buzzes.size();
    const double personX = person()->x, personTop = person()->top();
    if (c.right) queueNoRune();
    tapPerson();

    const std::optional<Feedback> judged = newest(display, Feedback::Kind::Judged, from);
    ASSERT_TRUE(judged.has_value());
    EXPECT_EQ(judged->right, c.right);
    EXPECT_EQ(judged->points, c.points);
    EXPECT_EQ(judged->points, state().score - c.scoreBefore);  // what the tally really did
    EXPECT_FALSE(judged->doubled);
    EXPECT_EQ(judged->comboBefore, c.comboBefore);
    EXPECT_EQ(judged->combo, state().combo);
    // Where the check or cross shows: on the passenger.
    EXPECT_EQ(judged->x, std::min(personX, kStageWidth - 60.0));
    EXPECT_EQ(judged->y, personTop + 60);
    EXPECT_EQ(d.device().buzzes.size(), buzzes + (c.buzz ? 1 : 0));
    if (c.buzz) {
      EXPECT_EQ(d.device().buzzes.back().atMs, d.platform().nowMs());
    }
    const std::optional<Feedback> lost = newest(display, Feedback::Kind::LifeLost, from);
    ASSERT_EQ(lost.has_value(), c.lifeLost);
    if (lost) {
      // The heart row shakes: the three hearts of the stage's top bar.
      std::vector<ObjectId> hearts;
      for (const char* name : {"badge1_c1", "badge2_c1", "badge3_c1"}) hearts.push_back(d.find(name)->id);
      EXPECT_EQ(lost->targets, hearts);
    }
  }
}

struct FeedbackFight : StageTest<BossPlay> {
  const DisplayObject* boss() { return d.find(std::string(kBoss1.bossClass)); }
  std::vector<const DisplayObject*> bombs() { return d.platform().display.ofClass(kBombClass); }
};

TEST_F(FeedbackFight, AHitTellsTheBossItFlashesAndTheDoubledPointsRisingFromHim) {
  enter(kBoss1, 1);
  BossFields& f = fields(0);
  f.currentHP = 2200;
  f.dscore_status = 1;
  state().combo = 11;
  state().score = 100;
  const DisplayList& display = d.platform().display;
  const std::uint64_t from = lastSerial(display);
  ASSERT_NE(boss(), nullptr);
  const ObjectId bossId = boss()->id;
  const double x = boss()->x, top = boss()->top();
  queueNoRune();
  d.tap(*boss());

  const std::optional<Feedback> hit = newest(display, Feedback::Kind::BossHit, from);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->targets, std::vector<ObjectId>{bossId});
  const std::optional<Feedback> judged = newest(display, Feedback::Kind::Judged, from);
  ASSERT_TRUE(judged.has_value());
  EXPECT_TRUE(judged->right);
  EXPECT_EQ(judged->points, 26);  // (2 + 11 + 1) twice, less nothing: what the score went up by
  EXPECT_EQ(state().score, 126);
  EXPECT_TRUE(judged->doubled);
  EXPECT_EQ(judged->x, x);
  EXPECT_EQ(judged->y, top);
  EXPECT_TRUE(d.device().buzzes.empty());
}

TEST_F(FeedbackFight, ATappedBombAndAnExplodedOneAreToldApartAndOnlyTheExplosionBuzzes) {
  enter(kBoss1, 2, 2);
  d.waitMs(1000);  // tick 1: a bomb
  ASSERT_EQ(bombs().size(), 1u);
  d.waitMs(600);  // landed
  const DisplayList& display = d.platform().display;

  // Tapped: it bursts into pieces where it was, and its points rise there.
  std::uint64_t from = lastSerial(display);
  const DisplayObject* first = bombs().front();
  const double tx = first->x, ty = first->y;
  queueNoRune();
  d.tap(*first);
  const std::optional<Feedback> tapped = newest(display, Feedback::Kind::BombTapped, from);
  ASSERT_TRUE(tapped.has_value());
  EXPECT_EQ(tapped->x, tx);
  EXPECT_EQ(tapped->y, ty);
  EXPECT_FALSE(newest(display, Feedback::Kind::BombExploded, from).has_value());
  ASSERT_TRUE(newest(display, Feedback::Kind::Judged, from).has_value());
  EXPECT_GT(newest(display, Feedback::Kind::Judged, from)->points, 0);
  EXPECT_TRUE(d.device().buzzes.empty());

  // Left alone: the next one goes off, the screen shakes and a life goes.
  while (bombs().empty()) d.frames(1);
  const ObjectId next = bombs().front()->id;
  from = lastSerial(display);
  double ex = 0, ey = 0;
  while (d.platform().display.get(next) != nullptr) {
    ex = d.platform().display.get(next)->x, ey = d.platform().display.get(next)->y;
    d.frames(1);
  }
  const std::optional<Feedback> exploded = newest(display, Feedback::Kind::BombExploded, from);
  ASSERT_TRUE(exploded.has_value());
  EXPECT_EQ(exploded->x, ex);
  EXPECT_EQ(exploded->y, ey);
  EXPECT_FALSE(newest(display, Feedback::Kind::BombTapped, from).has_value());
  EXPECT_TRUE(newest(display, Feedback::Kind::LifeLost, from).has_value());
  EXPECT_EQ(state().lives, 1);
  ASSERT_EQ(d.device().buzzes.size(), 1u);
  EXPECT_EQ(d.device().buzzes[0].atMs, d.platform().nowMs());
}

}  // namespace
}  // namespace vh
