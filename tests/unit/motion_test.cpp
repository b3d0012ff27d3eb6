// The drawing-time animation rules both renderers draw (platform/look/motion.hpp).
#include "platform/look/motion.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace vh::motion {
namespace {

// The class is the same as the default in seenAt(), so an object and its last sighting count as
// the same picture unless a test changes one of them. The fuse stays unlit and the object has no
// name, since both change how the rules treat it.
DisplayObject sprite(DrawHint::Role role, double x = 300, double y = 300) {
  DisplayObject o;
  o.assetClass = "thing";
  o.x = x, o.y = y, o.width = 80, o.height = 120;
  o.hint.role = role;
  return o;
}

// y is fixed at the default height of sprite(), so between the last draw and this one only x
// differs.
Seen seenAt(double x, const std::string& assetClass = "thing") { return Seen{.x = x, .y = 300, .assetClass = assetClass}; }

struct PoseCase {
  const char* what;
  DisplayObject object;
  // Empty for an object that was not on the last draw; poseOf() then gets a null pointer.
  std::optional<Seen> last;
  std::uint64_t ms;
  Pose expected;
};

// Stands at 340, which is 40 to the right of seenAt(300). The walker has thus moved in either
// case, and only the walking hint decides whether it steps.
DisplayObject walker(bool walking) {
  DisplayObject o = sprite(DrawHint::Role::Walker, 340);
  o.hint.walking = walking;
  return o;
}

// A name marks a picture as placed on the screen, and such a picture keeps still even with the
// walking hint on.
DisplayObject named(DisplayObject o) {
  o.name = "placed";
  return o;
}

DisplayObject button(DisplayObject o) {
  o.kind = ObjectKind::Button;
  return o;
}

// A walker steps by its hint alone, with or without a last sighting. The boss leans by comparing
// places: 10 to the right gives 5 degrees, 10 to the left gives -5. A jump of 300, no last
// sighting, or a sighting of another class gives no lean, but he breathes in each case.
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
  // 420 ms is three quarters of the 560 ms stride, so the sway is at its widest on the other side:
  // -3.0 against 3.0 at 140 ms.
  EXPECT_NEAR(poseOf(walker(true), nullptr, 420).angle, -3.0, 1e-3);
}

// How often the flash comes on and goes off over two seconds.
int flashChanges(double fuse) {
  DisplayObject bomb = sprite(DrawHint::Role::Bomb);
  bomb.hint.fuse = fuse;
  int changes = 0;
  bool last = flashOn(bomb, 0);
  // Looks every 10 ms and counts a change whenever a look differs from the one before. The slowest
  // flash has a period of 1000 ms and the fastest one of 140 ms, so a lit phase is not likely to
  // fall between two looks.
  for (std::uint64_t ms = 10; ms < 2000; ms += 10) {
    const bool on = flashOn(bomb, ms);
    changes += on != last ? 1 : 0;
    last = on;
  }
  return changes;
}

// The period falls evenly from 1000 ms to 140 ms, by 860 ms over the whole fuse: at 0.25 it is
// 1000 - 215 = 785, at 0.5 it is 570. A fuse past 1 stays at 140.
TEST(MotionRules, TheFlashQuickensAsTheFuseBurnsAndNeverShowsWithoutAFuse) {
  struct Case {
    double fuse;
    float periodMs;
  };
  // Starts huge so that the first period passes. After that no period may be longer than the one
  // before, which needs the cases in order of rising fuse.
  float longer = 1e9f;
  for (const Case& c : std::vector<Case>{{0.0, 1000}, {0.25, 785}, {0.5, 570}, {0.75, 355}, {1.0, 140}, {1.5, 140}}) {
    SCOPED_TRACE(c.fuse);
    EXPECT_FLOAT_EQ(flashPeriodMs(c.fuse), c.periodMs);
    EXPECT_LE(flashPeriodMs(c.fuse), longer);
    longer = flashPeriodMs(c.fuse);
  }
  // A negative fuse means none is burning; 0 already means one that has just been lit.
  EXPECT_EQ(flashChanges(-1), 0);
  const int lit = flashChanges(0.0), burnt = flashChanges(1.0);
  EXPECT_GE(lit, 3);
  // The periods stand at about 7 to 1 (1000 / 140). Asking for more than 4 to 1 leaves room for
  // flashes cut off at the ends of the two seconds.
  EXPECT_GT(burnt, 4 * lit);

  // Only a burning bomb flashes, over its art, white near the end.
  DisplayObject bomb = sprite(DrawHint::Role::Bomb);
  bomb.hint.fuse = 0.9;
  DisplayObject rune = sprite(DrawHint::Role::Rune);
  // The rune gets the same fuse as the bomb, so only the role can account for the difference.
  rune.hint.fuse = 0.9;
  Shapes shapes;
  overArt(rune, {0, 0, 80, 80}, 1, 0, 0, shapes);
  EXPECT_TRUE(shapes.empty());
  overArt(bomb, {0, 0, 80, 80}, 1, 0, 0, shapes);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].rgba, 0xffffffffu);
  // The middle of the 80 wide box.
  EXPECT_FLOAT_EQ(shapes[0].x, 40);
}

TEST(MotionRules, OnlyARuneGlowsAndItsGlowSwellsAndFadesBehindIt) {
  EXPECT_FALSE(glowOf(sprite(DrawHint::Role::Bomb), 80, 80, 300));
  EXPECT_FALSE(glowOf(sprite(DrawHint::Role::None), 80, 80, 300));
  const DisplayObject rune = sprite(DrawHint::Role::Rune);
  // Dereferenced without a check, which relies on a rune having a glow at any time. The two
  // moments are one where it is swollen and one where it has faded.
  const Glow full = *glowOf(rune, 80, 80, 300), faint = *glowOf(rune, 80, 80, 900);
  EXPECT_GT(full.radius, faint.radius);
  EXPECT_GT(full.alpha, faint.alpha);
  // Half of the rune's 80 is 40, so a smaller radius would be hidden behind its art.
  EXPECT_GT(faint.radius, 40);  // wider than the rune even at its faintest
  Shapes shapes;
  underArt(rune, {0, 0, 80, 80}, 0.5f, 300, shapes);
  ASSERT_EQ(shapes.size(), 2u);
  // The glow is two shapes, the second with 0.8 of the first one's radius. The 0.5 passed in
  // multiplies the glow's own alpha, so a half faded rune has a half faded glow.
  EXPECT_FLOAT_EQ(shapes[0].size, full.radius);
  EXPECT_FLOAT_EQ(shapes[0].alpha, 0.5f * full.alpha);
  EXPECT_FLOAT_EQ(shapes[1].size, 0.8f * full.radius);
}

// A walker is not lively although its step follows the time, and a bomb becomes lively only once
// its fuse is lit.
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

// display_ stands for what the game shows and tracker_ for what a renderer remembers between
// draws. Tests that loop over cases make their own pair inside the loop, because sightings and
// effects would otherwise carry over from case to case.
class MotionTracker : public ::testing::Test {
 protected:
  ObjectId add(DisplayObject o) { return display_.add(std::move(o)); }
  // collect() stands for the end of a frame in these tests, so the object is gone by the next
  // draw.
  void gone(ObjectId id) {
    display_.remove(id);
    display_.collect();
  }
  // Begins with an empty list each time, so its size counts the shapes of this one moment.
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
    // A draw is notice() and then track(): notice() turns what the game told into effects, track()
    // remembers where the objects stood. This first draw has to come before the feedback, so that
    // the tracker has seen the bomb while it was still there.
    tracker.notice(display, 1000);
    tracker.track(display, 1000);
    // Told before the bomb is taken off, within the same frame, so the draw at 1066 finds the
    // feedback and the missing bomb together.
    if (c.told) display.tell({.kind = *c.told, .x = 420, .y = 250});
    display.remove(id);
    display.collect();
    tracker.notice(display, 1066);
    tracker.track(display, 1066);
    std::vector<Effect::Kind> kinds;
    for (const Effect& e : tracker.effects()) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, c.effects);
    if (!c.effects.empty()) {
      // The place comes from the feedback, but the time is that of the draw that noticed it.
      EXPECT_EQ(tracker.effects()[0], (Effect{c.effects[0], 420, 250, 1066}));
    }
    tracker.notice(display, 1100);  // told once, shown once
    EXPECT_EQ(tracker.effects().size(), c.effects.size());
  }
}

// The shapes of this kind, colour and size range.
std::vector<Shape> shapesOf(const Shapes& shapes, Shape::Kind kind, std::uint32_t rgba) {
  std::vector<Shape> out;
  for (const Shape& s : shapes) {
    if (s.kind == kind && s.rgba == rgba) out.push_back(s);
  }
  return out;
}

TEST_F(MotionTracker, APickedRuneBurstsInItsColoursWhereTouchedAndTheValueItChangedPulsesRoundItsBox) {
  struct Case {
    const char* what;
    Feedback::Rune rune;
    std::uint32_t outer;  // the burst's widest disc
    bool lessMotion;
  } cases[] = {
      {"a life: a heart's red", Feedback::Rune::Life, 0xff5a6effu, false},
      {"more time: the clock's blue", Feedback::Rune::Time, 0x4fa3e0ffu, false},
      {"double score: gold", Feedback::Rune::DoubleScore, 0xf7c948ffu, false},
      {"double damage: fire", Feedback::Rune::DoubleDamage, 0xf39c34ffu, false},
      {"less motion: the burst stands and fades, nothing pulses", Feedback::Rune::Time, 0x4fa3e0ffu, true},
  };
  constexpr std::uint32_t kGold = 0xf7c948ffu;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tracker tracker;
    tracker.setReduceMotion(c.lessMotion);
    DisplayList display;
    DisplayObject clock;
    clock.kind = ObjectKind::Label;
    clock.name = "timer";
    // x and y are the middle of an object: 790 less and plus half of 120 gives 730 and 850, 60
    // less and plus half of 50 gives 35 and 85.
    clock.x = 790, clock.y = 60, clock.width = 120, clock.height = 50;  // box 730..850 x 35..85
    const ObjectId clockId = display.add(clock);
    DisplayObject hidden = clock;
    hidden.name = "hidden";
    // Lies in the same box as the clock, so if it pulsed as well there would be more than the four
    // strokes counted below.
    hidden.visible = false;
    const ObjectId hiddenId = display.add(hidden);
    // No object in this list has the ID 999. A target that cannot be found has to be skipped
    // without harm to the others.
    display.tell({.kind = Feedback::Kind::RunePicked, .x = 300, .y = 400, .rune = c.rune,
                  .targets = {clockId, hiddenId, 999}});
    display.collect();
    tracker.notice(display, 1000);

    // The burst: centred where it was touched, in the rune's colours, swelling unless still.
    std::vector<float> radii;
    for (std::uint64_t ms : {1050u, 1300u}) {
      Shapes shapes;
      tracker.effectShapes(ms, shapes);
      const std::vector<Shape> outer = shapesOf(shapes, Shape::Kind::Disc, c.outer);
      ASSERT_FALSE(outer.empty()) << ms;
      EXPECT_EQ(outer.front().x, 300);
      EXPECT_EQ(outer.front().y, 400);
      EXPECT_LT(outer.front().size, 80);  // smaller than a bomb's
      radii.push_back(outer.front().size);
    }
    // With less motion the two radii are the same number, not merely close; otherwise the disc at
    // 1300 must be wider than at 1050.
    if (c.lessMotion) EXPECT_EQ(radii[0], radii[1]);
    else EXPECT_LT(radii[0], radii[1]);

    // The pulse: a gold frame just outside the clock's box, on every side; none for the hidden or the missing.
    Shapes shapes;
    tracker.effectShapes(1100, shapes);
    std::vector<Shape> frame;
    // In the double score case the burst is gold as well, so its discs have to be kept out by
    // kind. Strokes with no alpha left are dropped because they show nothing.
    for (const Shape& s : shapesOf(shapes, Shape::Kind::Stroke, kGold)) {
      if (s.alpha > 0) frame.push_back(s);
    }
    if (c.lessMotion) {
      EXPECT_TRUE(frame.empty());
      continue;
    }
    ASSERT_EQ(frame.size(), 4u) << "one side each; the hidden and the missing target have none";
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const Shape& s : frame) {
      // A stroke runs from x, y to x2, y2 in either direction, so both ends go into the smallest
      // and largest values.
      left = std::min({left, s.x, s.x2}), right = std::max({right, s.x, s.x2});
      top = std::min({top, s.y, s.y2}), bottom = std::max({bottom, s.y, s.y2});
    }
    // Each side has to lie outside the box, but by less than 30: on the left between 700 and 730,
    // on the right between 850 and 880, and likewise above 35 and below 85.
    EXPECT_LT(left, 730);
    EXPECT_GT(left, 700);
    EXPECT_GT(right, 850);
    EXPECT_LT(right, 880);
    EXPECT_LT(top, 35);
    EXPECT_GT(top, 5);
    EXPECT_GT(bottom, 85);
    EXPECT_LT(bottom, 115);
    // Over by its time.
    Shapes later;
    // One millisecond past the end of a pulse that began at 1000.
    tracker.effectShapes(1000 + lastsMs(Effect::Kind::Pulse) + 1, later);
    EXPECT_TRUE(shapesOf(later, Shape::Kind::Stroke, kGold).empty());
  }
}

// A cue is a mark left on the object's hint, and track() finds it by itself. That is why this test
// never calls notice(), which reads what the game told.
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
  // Of the four shapes the second is the coloured disc, so the alpha, height and colour checks all
  // look at index 1.
  EXPECT_EQ(fresh[1].rgba, 0x3cb371ffu);
  EXPECT_FLOAT_EQ(fresh[1].alpha, 1);
  const Shapes fading = shapesAt(1350);
  ASSERT_EQ(fading.size(), 4u);
  EXPECT_LT(fading[1].alpha, 0.6f);
  // y grows downwards, so a smaller y is higher up.
  EXPECT_LT(fading[1].y, fresh[1].y);

  // The same mark seen again is not a new judgement.
  tracker_.track(display_, 1100);
  EXPECT_EQ(tracker_.effects().size(), 1u);
  // track() also drops effects whose time is over; by 1500 the cue of 1000 has ended, and without
  // the dropping the list would keep it.
  tracker_.track(display_, 1500);
  EXPECT_TRUE(shapesAt(1500).empty());
  EXPECT_TRUE(tracker_.effects().empty());
  EXPECT_FALSE(tracker_.animating());

  // A new mark on the same object counts as a new judgement, although the one before came from the
  // same carrier.
  display_.get(carrier)->hint.mark(DrawHint::Cue::Wrong, 200, 100);
  tracker_.track(display_, 2000);
  ASSERT_EQ(tracker_.effects().size(), 1u);
  EXPECT_EQ(shapesAt(2000)[1].rgba, 0xe04848ffu);
}

// poseOf() compares the object with the place stored by the last track(). Before any track() there
// is nothing to compare with; after the move from 300 to 280 he leans left by 5. The draw at 1133
// stores 280, so at 1166 he counts as standing.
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
  // Breathing kept the tracker animating while the boss was there; a draw without him must end
  // that.
  EXPECT_FALSE(tracker_.animating());
}

// The text shapes of a picture's effects, coloured ones only (not their outline).
std::vector<Shape> texts(const Shapes& shapes) {
  std::vector<Shape> out;
  for (const Shape& s : shapes) {
    if (s.kind == Shape::Kind::Text && s.rgba != 0x1f2a44ffu) out.push_back(s);
  }
  return out;
}

// Points are read at 1000 and 1800 and must be gone at 2000, so they last no longer than a second.
// The expected signs are the multiplication sign and the true minus, which a plain x or hyphen
// would not match.
TEST_F(MotionTracker, ACallsPointsRiseAndFadeWhereItWasJudgedInGoldOrRedWithTheDoubleBeside) {
  struct Case {
    const char* what;
    Feedback told;
    bool lessMotion;
    std::vector<std::string> texts;
    std::uint32_t colour;
    bool rises;
  };
  const Feedback right{.kind = Feedback::Kind::Judged, .x = 400, .y = 300, .right = true, .points = 104};
  Feedback doubled = right;
  doubled.points = 208, doubled.doubled = true;
  const Feedback wrong{.kind = Feedback::Kind::Judged, .x = 400, .y = 300, .points = -50};
  // A wrong call that costs nothing must show no text at all, not a zero.
  const Feedback nothingTaken{.kind = Feedback::Kind::Judged, .x = 400, .y = 300, .points = 0};
  for (const Case& c : std::vector<Case>{
           {"a right call", right, false, {"+104"}, 0xf7c948ffu, true},
           {"a doubled one", doubled, false, {"+208", "\u00d72"}, 0xf7c948ffu, true},
           {"a wrong one, with a true minus sign", wrong, false, {"\u221250"}, 0xe04848ffu, true},
           {"nothing to take", nothingTaken, false, {}, 0, false},
           {"for less motion, standing", right, true, {"+104"}, 0xf7c948ffu, false},
       }) {
    SCOPED_TRACE(c.what);
    Tracker tracker;
    tracker.setReduceMotion(c.lessMotion);
    DisplayList display;
    display.tell(c.told);
    tracker.notice(display, 1000);
    Shapes early, late;
    tracker.effectShapes(1000, early);
    tracker.effectShapes(1800, late);
    const std::vector<Shape> first = texts(early), last = texts(late);
    ASSERT_EQ(first.size(), c.texts.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].text, c.texts[i]);
    if (first.empty()) continue;
    EXPECT_EQ(first[0].rgba, c.colour);
    EXPECT_FLOAT_EQ(first[0].x, 400);
    EXPECT_LT(first[0].y, 300);  // above the judged thing's mark
    EXPECT_FLOAT_EQ(first[0].alpha, 1);
    ASSERT_EQ(last.size(), first.size());
    EXPECT_LT(last[0].alpha, 0.5f);
    // Up means a smaller y. A rising text must have climbed more than 20 by 1800, while a standing
    // one has to stay within that.
    EXPECT_EQ(last[0].y < first[0].y - 20, c.rises);
    if (first.size() > 1) {
      // The double stands to the right of the points, at their height.
      EXPECT_TRUE(first[1].fromLeft);
      EXPECT_GT(first[1].x, first[0].x + 40);
      EXPECT_FLOAT_EQ(first[1].y, first[0].y);
    }
    Shapes over;
    tracker.effectShapes(2000, over);
    EXPECT_TRUE(over.empty());
  }
}

// The milestones here are 10, 25, 50 and 99, and one counts only when the combo comes up to it
// from below: 9 to 10 bursts, 10 to 11 does not, and neither does falling from 10 to 0.
TEST(MotionRules, TheComboBurstsOnlyWhenItReachesAMilestone) {
  struct Case {
    int before, after;
    bool bursts;
  };
  for (const Case& c : std::vector<Case>{{9, 10, true},
                                         {10, 11, false},
                                         {24, 25, true},
                                         {49, 50, true},
                                         {98, 99, true},
                                         {99, 99, false},  // held at the cap: no burst each call
                                         {0, 1, false},
                                         {10, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.before) + " to " + std::to_string(c.after));
    EXPECT_EQ(milestone(c.before, c.after), c.bursts);
    std::vector<Effect> effects;
    // The same step goes through effectsOf() too, so that the rule and the effects drawn from it
    // cannot drift apart.
    effectsOf({.kind = Feedback::Kind::Judged, .right = true, .points = 100, .comboBefore = c.before, .combo = c.after},
              0, false, effects);
    const bool burst = std::any_of(effects.begin(), effects.end(),
                                   [](const Effect& e) { return e.kind == Effect::Kind::Milestone; });
    EXPECT_EQ(burst, c.bursts);
  }
}

TEST_F(MotionTracker, AHitBossIsWashedWhiteForTwoFramesAndKnockedBackOnly) {
  const ObjectId boss = add(sprite(DrawHint::Role::Boss, 500));
  const ObjectId other = add(sprite(DrawHint::Role::None, 200));
  tracker_.track(display_, 0);
  display_.tell({.kind = Feedback::Kind::BossHit, .x = 500, .y = 300, .targets = {boss}});
  tracker_.notice(display_, 1000);
  const DisplayObject& b = *display_.get(boss);
  // The free poseOf() knows nothing of effects and gives the breathing and lean alone. Taking it
  // away from the tracker's pose leaves just the knock. It needs the sighting stored by track() at
  // 0.
  const Pose calm = motion::poseOf(b, tracker_.seen(boss), 1000);
  struct Case {
    std::uint64_t ms;
    bool white;
  };
  // Frames at 30 a second: the hit's own frame and the next are white.
  for (const Case& c : std::vector<Case>{{1000, true}, {1033, true}, {1067, false}, {1100, false}}) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(tracker_.poseOf(b, c.ms).flash > 0, c.white);
  }
  const Pose knocked = tracker_.poseOf(b, 1000);
  EXPECT_GE(knocked.dx - calm.dx, 6);  // a few pixels back
  EXPECT_LE(knocked.dx - calm.dx, 16);
  EXPECT_TRUE(tracker_.nudged(boss, 1100));
  // A bystander gets exactly the resting pose, so the hit must reach only the objects listed as
  // targets.
  EXPECT_EQ(tracker_.poseOf(*display_.get(other), 1000), Pose{});
  EXPECT_FALSE(tracker_.nudged(other, 1000));
  // Settled again.
  const Pose after = tracker_.poseOf(b, 1300);
  EXPECT_FLOAT_EQ(after.dx, 0);
  EXPECT_FLOAT_EQ(after.flash, 0);
  EXPECT_FALSE(tracker_.nudged(boss, 1300));
}

TEST_F(MotionTracker, ALostLifeShakesTheHeartsAndFlashesTheEdgeRedAndAnExplosionShakesTheScreen) {
  DisplayObject heart = sprite(DrawHint::Role::None, 60, 30);
  heart.name = "badge1";
  const ObjectId h = add(heart);
  const ObjectId boss = add(sprite(DrawHint::Role::Boss, 500));
  display_.tell({.kind = Feedback::Kind::LifeLost, .targets = {h}});
  display_.tell({.kind = Feedback::Kind::BombExploded, .x = 300, .y = 300});
  tracker_.notice(display_, 1000);

  // The named heart moves although placed pictures never step or lean.
  float widest = 0;
  // A shake swings to both sides and passes through the middle, so one moment alone could show no
  // shift; the widest over 200 ms is taken.
  for (std::uint64_t ms = 1000; ms < 1200; ms += 10) widest = std::max(widest, std::abs(tracker_.poseOf(*display_.get(h), ms).dx));
  EXPECT_GE(widest, 3);
  EXPECT_EQ(tracker_.poseOf(*display_.get(h), 1500).dx, 0);
  EXPECT_FALSE(tracker_.nudged(boss, 1000));

  // Red bands along all four edges, fading.
  Shapes shapes;
  tracker_.effectShapes(1010, shapes);
  // The starting values are ones the bands must replace: with no band drawn, top and left would
  // stay at 1e9 and the checks for 0 would fail.
  float top = 1e9f, bottom = 0, left = 1e9f, right = 0;
  for (const Shape& s : shapes) {
    if (s.kind != Shape::Kind::Rect) continue;
    EXPECT_EQ(s.rgba, 0xe04848ffu);
    top = std::min(top, s.y), bottom = std::max(bottom, s.y2), left = std::min(left, s.x), right = std::max(right, s.x2);
  }
  EXPECT_EQ(top, 0);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(bottom, 600);
  EXPECT_EQ(right, 1024);

  // The whole picture shakes a few pixels, then stands.
  float most = 0;
  for (std::uint64_t ms = 1000; ms < 1300; ms += 5) {
    const Offset o = tracker_.shake(ms);
    most = std::max(most, std::max(std::abs(o.dx), std::abs(o.dy)));
  }
  // Bounded on both sides: under 4 pixels the shake would hardly show, over 12 it would throw the
  // picture about.
  EXPECT_GE(most, 4);
  EXPECT_LE(most, 12);
  EXPECT_EQ(tracker_.shake(1400), Offset{});
}

// The kinds come in the order told, and one feedback may give two. The call that takes the combo
// from 9 to 10 gives Points and Milestone, the explosion Burst and Shake, the lost life Jolt and
// Edge. With less motion only Points, Burst and Picked are left, each marked as still.
TEST(MotionRules, LessMotionTurnsShakesAndFlashesOffButKeepsThePointsAndTheBurst) {
  const Feedback told[] = {
      {.kind = Feedback::Kind::Judged, .right = true, .points = 110, .comboBefore = 9, .combo = 10},
      {.kind = Feedback::Kind::BossHit, .targets = {7}},
      {.kind = Feedback::Kind::BombTapped},
      {.kind = Feedback::Kind::BombExploded},
      {.kind = Feedback::Kind::LifeLost, .targets = {3}},
      {.kind = Feedback::Kind::RunePicked, .rune = Feedback::Rune::Time, .targets = {5}},
  };
  std::vector<Effect> full, less;
  for (const Feedback& f : told) {
    // effectsOf() adds to the list it is given, so one list gathers the effects of all six
    // feedbacks.
    effectsOf(f, 0, false, full);
    effectsOf(f, 0, true, less);
  }
  auto kinds = [](const std::vector<Effect>& effects) {
    std::vector<Effect::Kind> k;
    for (const Effect& e : effects) k.push_back(e.kind);
    return k;
  };
  using K = Effect::Kind;
  EXPECT_EQ(kinds(full), (std::vector<K>{K::Points, K::Milestone, K::Hit, K::Pieces, K::Burst, K::Shake, K::Jolt,
                                         K::Edge, K::Picked, K::Pulse}));
  EXPECT_EQ(kinds(less), (std::vector<K>{K::Points, K::Burst, K::Picked}));
  for (const Effect& e : less) EXPECT_TRUE(e.still);
}

TEST(MotionRules, AFirstDrawShowsOnlyWhatTheLastFrameToldAndLaterDrawsEverythingNew) {
  // A picture taken at once (a fresh renderer) must not show points that
  // faded seconds ago as if they were new.
  DisplayList display;
  display.tell({.kind = Feedback::Kind::Judged, .x = 100, .y = 300, .right = true, .points = 101});
  for (int i = 0; i < 60; ++i) display.collect();  // two seconds of frames
  display.tell({.kind = Feedback::Kind::Judged, .x = 700, .y = 300, .right = true, .points = 102});
  display.collect();
  Tracker fresh;
  // A tracker that has never drawn looks back one frame only: the 101 points told 61 frames ago
  // are skipped, the 102 of the newest frame are shown.
  fresh.notice(display, 5000);
  ASSERT_EQ(fresh.effects().size(), 1u);
  EXPECT_EQ(fresh.effects()[0].points, 102);
  // From then on, all that is told between two draws, over however many frames.
  display.tell({.kind = Feedback::Kind::Judged, .x = 200, .y = 300, .points = -50});
  for (int i = 0; i < 5; ++i) display.collect();
  display.tell({.kind = Feedback::Kind::BombTapped, .x = 300, .y = 300});
  display.collect();
  fresh.notice(display, 5200);
  // The first effect is 200 ms old and still in the list. The new ones follow it in the order
  // told, including the one that is several frames old.
  ASSERT_EQ(fresh.effects().size(), 3u);
  EXPECT_EQ(fresh.effects()[1].points, -50);
  EXPECT_EQ(fresh.effects()[2].kind, Effect::Kind::Pieces);
}

}  // namespace
}  // namespace vh::motion

namespace vh::motion {
namespace {

// The sky's times count from its arrival, the first draw that held it.
TEST(MotionRules, ThePlaneCrossesOnceAfterTheSkyArrivesLeftToRight) {
  struct Case {
    const char* what;
    std::uint64_t since;
    bool crossing;
  };
  const std::vector<Case> cases = {
      {"away as the menu arrives", 0, false},
      {"away while the titles slide in", 1499, false},
      {"crossing as it begins", 1500, true},
      {"crossing half way", 3000, true},
      {"crossing at its last step", 4499, true},
      {"away once it has crossed", 4500, false},
      {"not back a minute and a half later", 90000 + 3000, false},
      {"not back hours later", 5 * 3600 * 1000 + 3000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(planeX(c.since).has_value(), c.crossing);
  }
  // From past the left edge to past the right, steadily.
  ASSERT_TRUE(planeX(1500) && planeX(3000) && planeX(4499));
  EXPECT_LT(*planeX(1500), 0.0f);
  // Even at the last millisecond it must be past the right edge of 1024; otherwise it would vanish
  // in plain sight.
  EXPECT_GT(*planeX(4499), 1024.0f);
  EXPECT_LT(*planeX(1500), *planeX(3000));
  EXPECT_LT(*planeX(3000), *planeX(4499));
}

// skyStep() gives the same value for as long as the picture need not change. During the crossing a
// step is 125 ms long: 1500 to 1624 is one step and 1625 begins the next. Before and after the
// crossing there is one long step each.
TEST(MotionRules, OnlyASkyMovesInStepsWhileThePlaneCrossesAndStandsStillAfter) {
  DisplayObject sky = sprite(DrawHint::Role::Sky);
  struct Case {
    const char* what;
    std::uint64_t a, b;
    bool same;
  };
  const std::vector<Case> cases = {
      {"the plane not come yet", 0, 1499, true},
      {"the plane comes", 1499, 1500, false},
      {"within a step of its crossing", 1500, 1624, true},
      {"across a step of its crossing", 1624, 1625, false},
      {"the plane gone", 4499, 4500, false},
      {"still from then on", 4500, 5 * 3600 * 1000, true},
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
  Shapes away, crossing, later, after;
  skyShapes(stage, 1, 500, away);
  skyShapes(stage, 1, 2500, crossing);
  skyShapes(stage, 1, 3500, later);
  skyShapes(stage, 1, 4500, after);
  EXPECT_GT(crossing.size(), away.size());
  EXPECT_EQ(after.size(), away.size());
  // Everything stays in the windows where nothing lies over the main
  // menu's backdrop: beside and under the title (which ends at y 165 between
  // x 93 and 831), beside the panel (from y 200 between x 312 and 712) and
  // clear of the departure board (from y 188 between x 770 and 950).
  struct Area {
    float left, top, right, bottom;
  };
  const Area covered[] = {{93, 0, 831, 165}, {312, 200, 712, 600}, {770, 188, 950, 300}};
  // The crossing's steps begin at 1500 and are 125 apart, and 1500 is itself a multiple of 125, so
  // this loop meets each of them once, along with the still times on either side.
  for (std::uint64_t since = 0; since < 6000; since += 125) {
    Shapes shapes;
    skyShapes(stage, 1, since, shapes);
    for (const Shape& s : shapes) {
      const bool round = s.kind != Shape::Kind::Rect;
      // How far the drawing goes beyond its points: a disc by its radius, a stroke by half its
      // width, a rectangle not at all.
      const float reach = s.kind == Shape::Kind::Disc ? s.size : s.kind == Shape::Kind::Stroke ? s.size / 2 : 0;
      // A disc has only a middle, so that is used for both corners and x2 and y2 are left alone.
      const float x2 = s.kind == Shape::Kind::Disc ? s.x : s.x2, y2 = s.kind == Shape::Kind::Disc ? s.y : s.y2;
      const Area drawn{std::min(s.x, x2) - reach, std::min(s.y, y2) - reach, std::max(s.x, x2) + reach,
                       std::max(s.y, y2) + reach};
      if (drawn.right < 0 || drawn.left > 1024) continue;  // the plane before and after it shows
      EXPECT_GE(drawn.top, 48.0f) << since << (round ? " a round shape" : " a post");
      EXPECT_LE(drawn.bottom, 300.0f) << since;
      for (const Area& a : covered) {
        // Strict comparisons, so a shape that merely touches the edge of a covered area does not
        // count as lying under it.
        const bool overlaps = drawn.left < a.right && drawn.right > a.left && drawn.top < a.bottom && drawn.bottom > a.top;
        EXPECT_FALSE(overlaps) << since << ": (" << drawn.left << "," << drawn.top << ")-(" << drawn.right << ","
                               << drawn.bottom << ")";
      }
    }
  }
  // The same time draws the same sky; a second later it has moved, the
  // clouds with the plane; once it has crossed, the clouds stay where it left them.
  Shapes again;
  skyShapes(stage, 1, 2500, again);
  ASSERT_EQ(again.size(), crossing.size());
  for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].x, crossing[i].x);
  // A different number of shapes already counts as moved, and then the loop is skipped, so it
  // never reads past the end of crossing.
  bool moved = later.size() != crossing.size();
  for (std::size_t i = 0; !moved && i < later.size(); ++i) moved = later[i].x != crossing[i].x;
  EXPECT_TRUE(moved);
  // At 500 and at 4500 the plane is away and only clouds are drawn, so a changed x here is a
  // cloud's.
  bool cloudsMoved = false;
  for (std::size_t i = 0; i < after.size(); ++i) cloudsMoved = cloudsMoved || after[i].x != away[i].x;
  EXPECT_TRUE(cloudsMoved);
  Shapes longAfter;
  skyShapes(stage, 1, 5 * 3600 * 1000, longAfter);
  ASSERT_EQ(longAfter.size(), after.size());
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(longAfter[i].x, after[i].x);
}

// The clock times are the sky's own times plus its arrival: with arrival at 600 the plane comes at
// 600 + 1500 = 2100, the next step is at 2225 and the plane is gone at 5100. changesBy() answers
// whether the picture would differ from the one last tracked, which lets a renderer skip draws in
// between.
TEST_F(MotionTracker, ASkyAsksForADrawOnlyAtItsStepsOfTheOneCrossingAfterEachArrival) {
  ObjectId sky = add(sprite(DrawHint::Role::Sky));
  tracker_.track(display_, 600);  // the menu arrived at 600
  EXPECT_FALSE(tracker_.animating());
  EXPECT_EQ(tracker_.skySince(600), 0u);
  EXPECT_FALSE(tracker_.changesBy(2099));
  EXPECT_TRUE(tracker_.changesBy(2100));
  tracker_.track(display_, 2100);
  EXPECT_FALSE(tracker_.changesBy(2224));
  EXPECT_TRUE(tracker_.changesBy(2225));
  tracker_.track(display_, 5100);  // the plane gone
  EXPECT_FALSE(tracker_.changesBy(5101));
  EXPECT_FALSE(tracker_.changesBy(600 + 90000 + 1500));
  EXPECT_FALSE(tracker_.changesBy(5 * 3600 * 1000));

  // Left and entered again: the layout placed afresh, a new backdrop.
  gone(sky);
  add(sprite(DrawHint::Role::None));
  // A draw without any sky, so that the arrival at 600 is forgotten and the next sky starts its
  // own clock.
  tracker_.track(display_, 200000);
  sky = add(sprite(DrawHint::Role::Sky));
  tracker_.notice(display_, 300000);  // its first draw begins
  // The new sky's clock already runs from notice(), before its first track(); the overlay of that
  // very first draw needs the time.
  EXPECT_EQ(tracker_.skySince(301500), 1500u);
  tracker_.track(display_, 300000);
  EXPECT_FALSE(tracker_.changesBy(301499));
  EXPECT_TRUE(tracker_.changesBy(301500));
  // Drawn over its art on the sky's own time: the plane there mid-crossing.
  Shapes before, crossing;
  const DisplayObject& o = *display_.get(sky);
  // These are clock times, not times since arrival: 300500 is 500 ms in, with the plane still
  // away, and 303000 is 3000 ms in, half way across.
  tracker_.overArt(o, {0, 0, 1024, 600}, 1, 300500, before);
  tracker_.overArt(o, {0, 0, 1024, 600}, 1, 303000, crossing);
  EXPECT_GT(crossing.size(), before.size());

  // Without a sky on screen nothing moves on the time alone.
  DisplayList still;
  still.add(sprite(DrawHint::Role::None));
  Tracker other;
  other.track(still, 600);
  EXPECT_FALSE(other.changesBy(5000));
}

}  // namespace
}  // namespace vh::motion
