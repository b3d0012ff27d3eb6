// What the game tells the renderers' effects (display-only) and the buzzes it
// asks of the device: the points a call really gave, where it was judged, the
// hits, the bombs told apart, the lives lost.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "boss_play.hpp"
#include "platform/core/stage.hpp"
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

// Half of "+110" as drawn: four bold digits about 0.7 of their 34 px height wide.
constexpr double kPointsHalfWidth = 0.35 * 34 * 4;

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
    // The check or cross shows on the passenger; the points rise at its
    // height beside the combo label over the arch, clear of it.
    const DrawHint& hint = person()->hint;
    EXPECT_EQ(hint.cueX, std::min(personX, kStageWidth - 60.0));
    EXPECT_EQ(hint.cueY, personTop + 60);
    EXPECT_EQ(judged->y, hint.cueY);
    const DisplayObject* combo = d.find("c1_combo");
    ASSERT_NE(combo, nullptr);
    EXPECT_GE(judged->x - kPointsHalfWidth, combo->right());
    EXPECT_LE(judged->x + kPointsHalfWidth, kStageWidth);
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

TEST_F(FeedbackFight, AHitTellsTheBossItFlashesAndTheDoubledPointsRisingWhereHeWasTouched) {
  struct Case {
    const char* what;
    bool touched;   // a finger on him, else a tap aimed at him that names no point
    double fx, fy;  // where on his box, as shares of it
  } cases[] = {
      {"a tap aimed at him, no finger on him yet: his middle", false, 0.5, 0.5},
      {"a finger low on his legs", true, 0.6, 0.85},
      {"a finger on his head", true, 0.4, 0.15},
  };
  enter(kBoss1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BossFields& f = fields(0);
    f.currentHP = 2200;
    f.doubleScoreOn = true;
    state().combo = 11;
    state().score = 100;
    const DisplayList& display = d.platform().display;
    const std::uint64_t from = lastSerial(display);
    ASSERT_NE(boss(), nullptr);
    const ObjectId bossId = boss()->id;
    const double x = boss()->left() + c.fx * (boss()->right() - boss()->left());
    const double y = boss()->top() + c.fy * boss()->height;
    queueNoRune();
    if (c.touched) touchAt(x, y);
    else d.tap(*boss());

    const std::optional<Feedback> hit = newest(display, Feedback::Kind::BossHit, from);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->targets, std::vector<ObjectId>{bossId});
    EXPECT_EQ(hit->x, x);
    EXPECT_EQ(hit->y, y);
    const std::optional<Feedback> judged = newest(display, Feedback::Kind::Judged, from);
    ASSERT_TRUE(judged.has_value());
    EXPECT_TRUE(judged->right);
    EXPECT_EQ(judged->points, 26);  // (2 + 11 + 1) twice, less nothing: what the score went up by
    EXPECT_EQ(state().score, 126);
    EXPECT_TRUE(judged->doubled);
    EXPECT_EQ(judged->x, x);
    EXPECT_EQ(judged->y, y);
    EXPECT_TRUE(d.device().buzzes.empty());
  }
}

TEST_F(FeedbackFight, APickedRuneToldWhereItWasTouchedWithTheHudValueItChanged) {
  struct Case {
    const char* what;
    int kind;  // 1..4: life, double damage, double score, time
    int lives;
    Feedback::Rune rune;
    const char* changed;
  } cases[] = {
      {"a life: the heart that came back", 1, 2, Feedback::Rune::Life, "badge3_boss"},
      {"double damage: its sign", 2, 3, Feedback::Rune::DoubleDamage, "MCddamage_status"},
      {"double score: its sign", 3, 3, Feedback::Rune::DoubleScore, "MCdscore_status"},
      {"more time: the boss clock", 4, 3, Feedback::Rune::Time, "timer_boss"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BossPlay p;
    p.d.start();
    p.enter(kBoss1, 2, c.lives);  // arcade: the lives stay as given
    p.queueOneTo(2, 100);  // a rune
    p.queueBelow(0, 4);    // from the left
    p.queueBelow(c.kind - 1, 4);
    const DisplayObject* b = p.d.find(std::string(kBoss1.bossClass));
    ASSERT_NE(b, nullptr);
    p.d.tap(*b);
    p.d.frames(4);  // floated in
    const DisplayObject* rune = p.d.find("pu" + std::to_string(c.kind));
    ASSERT_NE(rune, nullptr);
    const DisplayList& display = p.d.platform().display;
    const std::uint64_t from = lastSerial(display);
    const double x = rune->left() + 20, y = rune->top() + 55;
    p.touchAt(x, y);
    ASSERT_EQ(p.field("runes"), "0") << "picked up";

    const std::optional<Feedback> picked = newest(display, Feedback::Kind::RunePicked, from);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->rune, c.rune);
    EXPECT_EQ(picked->x, x);
    EXPECT_EQ(picked->y, y);
    const DisplayObject* changed = p.d.find(c.changed);
    ASSERT_NE(changed, nullptr);
    EXPECT_TRUE(changed->visible);
    EXPECT_EQ(picked->targets, std::vector<ObjectId>{changed->id});
    EXPECT_TRUE(p.d.device().buzzes.empty());
  }
}

TEST_F(FeedbackWalkthrough, AStagesTimeRunePulsesItsOwnClock) {
  enter(1, 25);
  untilTappable();
  queueRune(5, 1, 3);  // a time rune from the top left
  tapPerson();
  d.frames(10);
  const DisplayObject* floating = rune();
  ASSERT_NE(floating, nullptr);
  ASSERT_EQ(floating->assetClass, "pu4");
  const DisplayList& display = d.platform().display;
  const std::uint64_t from = lastSerial(display);
  d.tap(*floating);  // aimed: no point, so its middle
  const std::optional<Feedback> picked = newest(display, Feedback::Kind::RunePicked, from);
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(picked->rune, Feedback::Rune::Time);
  EXPECT_EQ(picked->targets, std::vector<ObjectId>{d.find("timer_c1")->id});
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
