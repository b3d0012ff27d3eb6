// The drawing-time animation rules both renderers draw (platform/motion.hpp).
#include "platform/motion.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vh::motion {
namespace {

DisplayObject sprite(DrawHint::Role role, double x = 300, double y = 300) {
  DisplayObject o;
  o.assetClass = "thing";
  o.x = x, o.y = y, o.width = 80, o.height = 120;
  o.hint.role = role;
  return o;
}

Seen seenAt(double x, const std::string& assetClass = "thing") { return Seen{.x = x, .y = 300, .assetClass = assetClass}; }

struct PoseCase {
  const char* what;
  DisplayObject object;
  std::optional<Seen> last;
  std::uint64_t ms;
  Pose expected;
};

DisplayObject walker(bool walking) {
  DisplayObject o = sprite(DrawHint::Role::Walker, 340);
  o.hint.walking = walking;
  return o;
}

DisplayObject named(DisplayObject o) {
  o.name = "placed";
  return o;
}

DisplayObject button(DisplayObject o) {
  o.kind = ObjectKind::Button;
  return o;
}

TEST(MotionRules, PoseStepsWalkersOnTheirWayAndLeansTheBossIntoHisWalk) {
  // At 140 ms a stride (560 ms) is a quarter through: the bob at its top, the sway at its widest.
  // At 275 ms a breath (1100 ms) is a quarter through: the boss at his lowest.
  const std::vector<PoseCase> cases = {
      {"a walker on its way steps", walker(true), seenAt(300), 140, {-6.0f, 3.0}},
      {"a new walker steps too", walker(true), std::nullopt, 140, {-6.0f, 3.0}},
      {"a standing walker does not", walker(false), seenAt(300), 140, {}},
      {"a carried sprite that moved does not", sprite(DrawHint::Role::None, 340), seenAt(300), 140, {}},
      {"a placed picture does not", named(walker(true)), seenAt(300), 140, {}},
      {"a button does not", button(walker(true)), seenAt(300), 140, {}},
      {"the boss walking right leans right", sprite(DrawHint::Role::Boss, 310), seenAt(300), 275, {4.0f, 5.0}},
      {"the boss walking left leans left", sprite(DrawHint::Role::Boss, 290), seenAt(300), 275, {4.0f, -5.0}},
      {"the boss standing only breathes", sprite(DrawHint::Role::Boss, 300), seenAt(300), 275, {4.0f, 0}},
      {"the boss teleported does not lean", sprite(DrawHint::Role::Boss, 600), seenAt(300), 275, {4.0f, 0}},
      {"the boss just come does not lean", sprite(DrawHint::Role::Boss, 310), std::nullopt, 275, {4.0f, 0}},
      {"another picture in his place does not lean", sprite(DrawHint::Role::Boss, 310), seenAt(300, "other"), 275,
       {4.0f, 0}},
  };
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Pose pose = poseOf(c.object, c.last ? &*c.last : nullptr, c.ms);
    EXPECT_NEAR(pose.dy, c.expected.dy, 1e-3);
    EXPECT_NEAR(pose.angle, c.expected.angle, 1e-3);
  }
  // A step comes and goes with the stride: standing tall twice a stride.
  EXPECT_NEAR(poseOf(walker(true), nullptr, 280).dy, 0, 1e-3);
  EXPECT_NEAR(poseOf(walker(true), nullptr, 420).angle, -3.0, 1e-3);
}

// How often the flash comes on and goes off over two seconds.
int flashChanges(double fuse) {
  DisplayObject bomb = sprite(DrawHint::Role::Bomb);
  bomb.hint.fuse = fuse;
  int changes = 0;
  bool last = flashOn(bomb, 0);
  for (std::uint64_t ms = 10; ms < 2000; ms += 10) {
    const bool on = flashOn(bomb, ms);
    changes += on != last ? 1 : 0;
    last = on;
  }
  return changes;
}

TEST(MotionRules, TheFlashQuickensAsTheFuseBurnsAndNeverShowsWithoutAFuse) {
  struct Case {
    double fuse;
    float periodMs;
  };
  float longer = 1e9f;
  for (const Case& c : std::vector<Case>{{0.0, 1000}, {0.25, 785}, {0.5, 570}, {0.75, 355}, {1.0, 140}, {1.5, 140}}) {
    SCOPED_TRACE(c.fuse);
    EXPECT_FLOAT_EQ(flashPeriodMs(c.fuse), c.periodMs);
    EXPECT_LE(flashPeriodMs(c.fuse), longer);
    longer = flashPeriodMs(c.fuse);
  }
  EXPECT_EQ(flashChanges(-1), 0);
  const int lit = flashChanges(0.0), burnt = flashChanges(1.0);
  EXPECT_GE(lit, 3);
  EXPECT_GT(burnt, 4 * lit);

  // Only a burning bomb flashes, over its art, white near the end.
  DisplayObject bomb = sprite(DrawHint::Role::Bomb);
  bomb.hint.fuse = 0.9;
  DisplayObject rune = sprite(DrawHint::Role::Rune);
  rune.hint.fuse = 0.9;
  Shapes shapes;
  overArt(rune, {0, 0, 80, 80}, 1, 0, shapes);
  EXPECT_TRUE(shapes.empty());
  overArt(bomb, {0, 0, 80, 80}, 1, 0, shapes);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].rgba, 0xffffffffu);
  EXPECT_FLOAT_EQ(shapes[0].x, 40);
}

TEST(MotionRules, OnlyARuneGlowsAndItsGlowSwellsAndFadesBehindIt) {
  EXPECT_FALSE(glowOf(sprite(DrawHint::Role::Bomb), 80, 80, 300));
  EXPECT_FALSE(glowOf(sprite(DrawHint::Role::None), 80, 80, 300));
  const DisplayObject rune = sprite(DrawHint::Role::Rune);
  const Glow full = *glowOf(rune, 80, 80, 300), faint = *glowOf(rune, 80, 80, 900);
  EXPECT_GT(full.radius, faint.radius);
  EXPECT_GT(full.alpha, faint.alpha);
  EXPECT_GT(faint.radius, 40);  // wider than the rune even at its faintest
  Shapes shapes;
  underArt(rune, {0, 0, 80, 80}, 0.5f, 300, shapes);
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_FLOAT_EQ(shapes[0].size, full.radius);
  EXPECT_FLOAT_EQ(shapes[0].alpha, 0.5f * full.alpha);
  EXPECT_FLOAT_EQ(shapes[1].size, 0.8f * full.radius);
}

TEST(MotionRules, WhatMovesOnTheDrawingTimeAlone) {
  DisplayObject burning = sprite(DrawHint::Role::Bomb);
  burning.hint.fuse = 0;
  struct Case {
    const char* what;
    DisplayObject object;
    bool lively;
  };
  for (const Case& c : std::vector<Case>{{"a rune", sprite(DrawHint::Role::Rune), true},
                                         {"the boss", sprite(DrawHint::Role::Boss), true},
                                         {"a burning bomb", burning, true},
                                         {"a bomb not burning", sprite(DrawHint::Role::Bomb), false},
                                         {"a walker", walker(true), false},
                                         {"anything else", sprite(DrawHint::Role::None), false}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lively(c.object), c.lively);
  }
}

class MotionTracker : public ::testing::Test {
 protected:
  ObjectId add(DisplayObject o) { return display_.add(std::move(o)); }
  void gone(ObjectId id) {
    display_.remove(id);
    display_.collect();
  }
  Shapes shapesAt(std::uint64_t ms) {
    Shapes shapes;
    tracker_.effectShapes(ms, shapes);
    return shapes;
  }
  DisplayList display_;
  Tracker tracker_;
};

TEST_F(MotionTracker, ABombBurstsAsTheGameSaysItWentAndABombMerelyGoneLeavesNothing) {
  // The game tells a tapped bomb from one that went off; a bomb only taken
  // off (the fight over) bursts not at all, whatever its fuse showed.
  struct Case {
    const char* what;
    std::optional<Feedback::Kind> told;
    std::vector<Effect::Kind> effects;
  };
  for (const Case& c : std::vector<Case>{
           {"went off", Feedback::Kind::BombExploded, {Effect::Kind::Burst, Effect::Kind::Shake}},
           {"tapped", Feedback::Kind::BombTapped, {Effect::Kind::Pieces}},
           {"taken off untold", std::nullopt, {}}}) {
    SCOPED_TRACE(c.what);
    Tracker tracker;
    DisplayList display;
    DisplayObject o = sprite(DrawHint::Role::Bomb, 420, 250);
    o.hint.fuse = 1.0;
    const ObjectId id = display.add(o);
    tracker.notice(display, 1000);
    tracker.track(display, 1000);
    if (c.told) display.tell({.kind = *c.told, .x = 420, .y = 250});
    display.remove(id);
    display.collect();
    tracker.notice(display, 1066);
    tracker.track(display, 1066);
    std::vector<Effect::Kind> kinds;
    for (const Effect& e : tracker.effects()) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, c.effects);
    if (!c.effects.empty()) {
      EXPECT_EQ(tracker.effects()[0], (Effect{c.effects[0], 420, 250, 1066}));
    }
    tracker.notice(display, 1100);  // told once, shown once
    EXPECT_EQ(tracker.effects().size(), c.effects.size());
  }
}

TEST_F(MotionTracker, ACueShowsOnceForEachMarkAndFades) {
  const ObjectId carrier = add(sprite(DrawHint::Role::None));
  tracker_.track(display_, 900);
  EXPECT_TRUE(shapesAt(900).empty());

  display_.get(carrier)->hint.mark(DrawHint::Cue::Right, 500, 300);
  tracker_.track(display_, 1000);
  ASSERT_EQ(tracker_.effects().size(), 1u);
  EXPECT_EQ(tracker_.effects()[0], (Effect{Effect::Kind::Right, 500, 300, 1000}));
  EXPECT_TRUE(tracker_.animating());
  // The check in a green disc, rising as it goes, then fading out.
  const Shapes fresh = shapesAt(1000);
  ASSERT_EQ(fresh.size(), 4u);
  EXPECT_EQ(fresh[1].rgba, 0x3cb371ffu);
  EXPECT_FLOAT_EQ(fresh[1].alpha, 1);
  const Shapes fading = shapesAt(1350);
  ASSERT_EQ(fading.size(), 4u);
  EXPECT_LT(fading[1].alpha, 0.6f);
  EXPECT_LT(fading[1].y, fresh[1].y);

  // The same mark seen again is not a new judgement.
  tracker_.track(display_, 1100);
  EXPECT_EQ(tracker_.effects().size(), 1u);
  tracker_.track(display_, 1500);
  EXPECT_TRUE(shapesAt(1500).empty());
  EXPECT_TRUE(tracker_.effects().empty());
  EXPECT_FALSE(tracker_.animating());

  display_.get(carrier)->hint.mark(DrawHint::Cue::Wrong, 200, 100);
  tracker_.track(display_, 2000);
  ASSERT_EQ(tracker_.effects().size(), 1u);
  EXPECT_EQ(shapesAt(2000)[1].rgba, 0xe04848ffu);
}

TEST_F(MotionTracker, ThePoseSeesWhereTheObjectWasAtTheLastDraw) {
  const ObjectId boss = add(sprite(DrawHint::Role::Boss, 300));
  EXPECT_EQ(tracker_.poseOf(*display_.get(boss), 1100).angle, 0);
  tracker_.track(display_, 1100);
  EXPECT_TRUE(tracker_.animating());
  display_.get(boss)->x = 280;
  EXPECT_EQ(tracker_.poseOf(*display_.get(boss), 1100).angle, -5.0);
  tracker_.track(display_, 1133);
  EXPECT_EQ(tracker_.poseOf(*display_.get(boss), 1166).angle, 0);  // stood since
  gone(boss);
  tracker_.track(display_, 1200);
  EXPECT_FALSE(tracker_.animating());
}

}  // namespace
}  // namespace vh::motion
