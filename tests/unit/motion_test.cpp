// The drawing-time animation rules both renderers draw (platform/motion.hpp).
#include "platform/motion.hpp"

#include <gtest/gtest.h>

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

TEST_F(MotionTracker, ABombGoneWithItsFuseBurntLeavesABurstWhereItStoodAndOthersLeaveNone) {
  struct Case {
    const char* what;
    DrawHint::Role role;
    double fuse;
    bool bursts;
  };
  for (const Case& c : std::vector<Case>{{"burnt through", DrawHint::Role::Bomb, 1.0, true},
                                         {"defused half way", DrawHint::Role::Bomb, 0.5, false},
                                         {"never lit", DrawHint::Role::Bomb, -1, false},
                                         {"not a bomb", DrawHint::Role::Rune, 1.0, false}}) {
    SCOPED_TRACE(c.what);
    Tracker tracker;
    DisplayList display;
    DisplayObject o = sprite(c.role, 420, 250);
    o.hint.fuse = c.fuse;
    const ObjectId id = display.add(o);
    tracker.track(display, 1000);
    tracker.track(display, 1033);  // still there: nothing yet
    EXPECT_TRUE(tracker.effects().empty());
    display.remove(id);
    display.collect();
    tracker.track(display, 1066);
    if (c.bursts) {
      ASSERT_EQ(tracker.effects().size(), 1u);
      EXPECT_EQ(tracker.effects()[0], (Effect{Effect::Kind::Burst, 420, 250, 1066}));
    } else {
      EXPECT_TRUE(tracker.effects().empty());
    }
    tracker.track(display, 1100);  // gone once, burst once
    EXPECT_EQ(tracker.effects().size(), c.bursts ? 1u : 0u);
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

namespace vh::motion {
namespace {

// The crossing begins 4 s into each minute and a half and lasts 3 s.
TEST(MotionRules, ThePlaneCrossesNowAndThenLeftToRightAndIsAwayBetween) {
  struct Case {
    const char* what;
    std::uint64_t ms;
    bool crossing;
  };
  const std::vector<Case> cases = {
      {"away at the start", 0, false},
      {"away just before its crossing", 3999, false},
      {"crossing as it begins", 4000, true},
      {"crossing half way", 5500, true},
      {"crossing at its last step", 6999, true},
      {"away once it has crossed", 7000, false},
      {"away most of the time", 40000, false},
      {"crossing again the next time", 90000 + 5000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(planeX(c.ms).has_value(), c.crossing);
  }
  // From past the left edge to past the right, steadily.
  ASSERT_TRUE(planeX(4000) && planeX(5500) && planeX(6999));
  EXPECT_LT(*planeX(4000), 0.0f);
  EXPECT_GT(*planeX(6999), 1024.0f);
  EXPECT_LT(*planeX(4000), *planeX(5500));
  EXPECT_LT(*planeX(5500), *planeX(6999));
}

TEST(MotionRules, OnlyASkyMovesInStepsAndStandsStillBetweenThem) {
  DisplayObject sky = sprite(DrawHint::Role::Sky);
  struct Case {
    const char* what;
    std::uint64_t a, b;
    bool same;
  };
  const std::vector<Case> cases = {
      {"the plane away, before its crossing", 500, 3999, true},
      {"the plane comes", 3999, 4000, false},
      {"within a step of its crossing", 4000, 4124, true},
      {"across a step of its crossing", 4124, 4125, false},
      {"the plane gone", 6999, 7000, false},
      {"the plane away, until its next crossing", 7000, 93999, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(skyStep(sky, c.a) && skyStep(sky, c.b));
    EXPECT_EQ(*skyStep(sky, c.a) == *skyStep(sky, c.b), c.same);
  }
  // A sky is not lively: between steps nothing need be drawn again.
  EXPECT_FALSE(lively(sky));
  for (DrawHint::Role role : {DrawHint::Role::None, DrawHint::Role::Walker, DrawHint::Role::Boss}) {
    EXPECT_FALSE(skyStep(sprite(role), 1000).has_value());
  }
}

TEST(MotionRules, TheSkyDrawsCloudsAlwaysAndThePlaneOnlyWhileItCrosses) {
  const Box stage{0, 0, 1024, 600};
  Shapes away, crossing, later;
  skyShapes(stage, 1, 1000, away);
  skyShapes(stage, 1, 5000, crossing);
  skyShapes(stage, 1, 6000, later);
  EXPECT_GT(crossing.size(), away.size());
  // Everything stays in the windows where nothing lies over the main
  // menu's backdrop: beside and under the title (which ends at y 165 between
  // x 93 and 831), beside the panel (from y 200 between x 312 and 712) and
  // clear of the departure board (from y 188 between x 770 and 950).
  struct Area {
    float left, top, right, bottom;
  };
  const Area covered[] = {{93, 0, 831, 165}, {312, 200, 712, 600}, {770, 188, 950, 300}};
  for (std::uint64_t ms = 0; ms < 9 * 90000; ms += 125) {
    Shapes shapes;
    skyShapes(stage, 1, ms, shapes);
    for (const Shape& s : shapes) {
      const bool round = s.kind != Shape::Kind::Box;
      const float reach = s.kind == Shape::Kind::Disc ? s.size : s.kind == Shape::Kind::Stroke ? s.size / 2 : 0;
      const float x2 = s.kind == Shape::Kind::Disc ? s.x : s.x2, y2 = s.kind == Shape::Kind::Disc ? s.y : s.y2;
      const Area drawn{std::min(s.x, x2) - reach, std::min(s.y, y2) - reach, std::max(s.x, x2) + reach,
                       std::max(s.y, y2) + reach};
      if (drawn.right < 0 || drawn.left > 1024) continue;  // the plane before and after it shows
      EXPECT_GE(drawn.top, 48.0f) << ms << (round ? " a round shape" : " a post");
      EXPECT_LE(drawn.bottom, 300.0f) << ms;
      for (const Area& a : covered) {
        const bool overlaps = drawn.left < a.right && drawn.right > a.left && drawn.top < a.bottom && drawn.bottom > a.top;
        EXPECT_FALSE(overlaps) << ms << ": (" << drawn.left << "," << drawn.top << ")-(" << drawn.right << ","
                               << drawn.bottom << ")";
      }
    }
  }
  // The same drawing time draws the same sky; a second later it has moved.
  Shapes again;
  skyShapes(stage, 1, 5000, again);
  ASSERT_EQ(again.size(), crossing.size());
  for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].x, crossing[i].x);
  bool moved = later.size() != crossing.size();
  for (std::size_t i = 0; !moved && i < later.size(); ++i) moved = later[i].x != crossing[i].x;
  EXPECT_TRUE(moved);
}

TEST_F(MotionTracker, ASkyAsksForADrawOnlyWhenItComesToItsNextStep) {
  DisplayObject sky = sprite(DrawHint::Role::Sky);
  add(sky);
  tracker_.track(display_, 600);
  EXPECT_FALSE(tracker_.animating());
  EXPECT_FALSE(tracker_.changesBy(3999));
  EXPECT_TRUE(tracker_.changesBy(4000));
  tracker_.track(display_, 4000);
  EXPECT_FALSE(tracker_.changesBy(4124));
  EXPECT_TRUE(tracker_.changesBy(4125));
  // Without a sky on screen nothing moves on the time alone.
  DisplayList still;
  still.add(sprite(DrawHint::Role::None));
  Tracker other;
  other.track(still, 600);
  EXPECT_FALSE(other.changesBy(5000));
}

}  // namespace
}  // namespace vh::motion
