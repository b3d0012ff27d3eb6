// The player's pause: when it may be had, what its touches do, and that a
// paused and resumed run is the unpaused run, frame for frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boss_play.hpp"
#include "platform/core/pause_control.hpp"
#include "walkthrough_play.hpp"

namespace vh {
namespace {

using Kind = InputRecord::Kind;

// The centres are derived from the control's own rectangles, so the touches below still land if
// the layout changes.
constexpr double kButtonX = PauseControl::kButton.x + PauseControl::kButton.w / 2;
constexpr double kButtonY = PauseControl::kButton.y + PauseControl::kButton.h / 2;
constexpr double kResumeX = PauseControl::kResume.x + PauseControl::kResume.w / 2;
constexpr double kResumeY = PauseControl::kResume.y + PauseControl::kResume.h / 2;

// The target keeps its default here; the aimed record in the first test is the one that sets it.
InputRecord at(Kind kind, double x, double y) { return InputRecord{.kind = kind, .x = x, .y = y}; }

// ---- The control by itself: which records it takes, and when it pauses.

struct Gesture {
  std::string what;
  bool pausable;
  // The case gets there through pause(), which refuses when nothing is pausable, so this needs
  // pausable to be true as well.
  bool startPaused;
  std::vector<InputRecord> records;
  // True where the control keeps the record for itself, false where it leaves it to the game.
  std::vector<bool> taken;  // per record
  bool pausedAfter;
};

// The press decides whose a gesture is. Pressed on the button and released at 500,300, it is still
// the control's but does not pause; pressed at 500,300 and released on the button, all of it is
// the game's. While paused every record is taken, and only a gesture both begun and ended on
// Resume, or a bare tap there, resumes.
TEST(PauseControl, TakesTheGesturesThatAreItsOwnAndLeavesTheGameTheRest) {
  // It lies on the button's centre, yet in play the target outweighs the position and the game
  // gets it.
  const InputRecord aimed{.kind = Kind::Tap, .x = kButtonX, .y = kButtonY, .target = ObjectId{7}};
  // The finger's margin is pinned from both sides: 6 outside the drawn edge is still taken, 14
  // outside is not.
  const std::vector<Gesture> cases{
      {"a press and release on the button pauses", true, false,
       {at(Kind::Press, kButtonX, kButtonY), at(Kind::Move, 500, 300), at(Kind::Release, kButtonX, kButtonY)},
       {true, true, true}, true},
      {"slid off the button before the release: no pause, still its own", true, false,
       {at(Kind::Press, kButtonX, kButtonY), at(Kind::Release, 500, 300)}, {true, true}, false},
      {"a bare tap on the button pauses", true, false, {at(Kind::Tap, kButtonX, kButtonY)}, {true}, true},
      // A fingertip a little off the small button still finds it; farther off is the game's.
      {"a tap just beside the drawn button pauses", true, false,
       {at(Kind::Tap, PauseControl::kButton.x - 6, PauseControl::kButton.y + PauseControl::kButton.h + 6)}, {true},
       true},
      {"a tap beyond the finger's margin is the game's", true, false,
       {at(Kind::Tap, PauseControl::kButton.x - 14, kButtonY)}, {false}, false},
      {"a gesture elsewhere is the game's", true, false,
       {at(Kind::Press, 500, 300), at(Kind::Move, kButtonX, kButtonY), at(Kind::Release, kButtonX, kButtonY)},
       {false, false, false}, false},
      {"no round in play: the button is not there", false, false,
       {at(Kind::Press, kButtonX, kButtonY), at(Kind::Release, kButtonX, kButtonY), at(Kind::Tap, kButtonX, kButtonY)},
       {false, false, false}, false},
      {"a record aimed at an object is the game's", true, false, {aimed}, {false}, false},
      {"paused: a press and release on Resume resumes", true, true,
       {at(Kind::Press, kResumeX, kResumeY), at(Kind::Release, kResumeX, kResumeY)}, {true, true}, false},
      {"paused: slid off Resume, still paused", true, true,
       {at(Kind::Press, kResumeX, kResumeY), at(Kind::Release, 100, 500)}, {true, true}, true},
      {"paused: a release on Resume without its press does nothing", true, true,
       {at(Kind::Press, 100, 500), at(Kind::Release, kResumeX, kResumeY)}, {true, true}, true},
      {"paused: everything else is taken too", true, true,
       {aimed, at(Kind::Click, 100, 500), InputRecord{.kind = Kind::Text, .text = "p"},
        InputRecord{.kind = Kind::Wheel, .x = 10, .y = 10, .steps = 1}, at(Kind::Tap, kButtonX, kButtonY)},
       {true, true, true, true, true}, true},
      {"paused: a bare tap on Resume resumes", true, true, {at(Kind::Tap, kResumeX, kResumeY)}, {true}, false},
      {"paused: a tap just under Resume resumes", true, true,
       {at(Kind::Tap, kResumeX, PauseControl::kResume.y + PauseControl::kResume.h + 6)}, {true}, false},
  };
  for (const Gesture& g : cases) {
    SCOPED_TRACE(g.what);
    // Each case has a fresh control, so no half-finished gesture carries over. No halt path is
    // set, and pausing has to work without one.
    PauseControl c;
    c.setPausable([&g] { return g.pausable; });
    if (g.startPaused) {
      ASSERT_TRUE(c.pause());
    }
    // The loop indexes taken by the record's number, so a case with unequal lists must stop here.
    ASSERT_EQ(g.records.size(), g.taken.size());
    for (std::size_t i = 0; i < g.records.size(); ++i) EXPECT_EQ(c.takes(g.records[i]), g.taken[i]) << "record " << i;
    EXPECT_EQ(c.paused(), g.pausedAfter);
  }
}

// Being paused and being away both count as halted, and the path is called only when that combined
// state changes. Here toggle gives true, going away and back while paused gives nothing, resume
// gives false, the refused second resume nothing, and going away and back unpaused gives true and
// false: four calls.
TEST(PauseControl, TheHaltPathRunsOnceEachWayWhateverTheReason) {
  PauseControl c;
  bool pausable = false;
  c.setPausable([&pausable] { return pausable; });
  std::vector<bool> calls;
  c.setHaltPath([&calls](bool halted) { calls.push_back(halted); });

  // Neither refusal may reach the halt path; a call from here would show as an extra entry in the
  // list compared at the end.
  EXPECT_FALSE(c.pause()) << "nothing to pause";
  EXPECT_FALSE(c.toggle());
  pausable = true;
  // The button shows only while a pause could be had; once paused, it gives way to the overlay.
  EXPECT_EQ(c.view(), (PauseControl::View{.button = true, .paused = false}));
  EXPECT_TRUE(c.toggle());
  EXPECT_EQ(c.view(), (PauseControl::View{.button = false, .paused = true}));
  c.setAway(true);   // to the background while paused
  c.setAway(false);  // and back: still paused
  EXPECT_TRUE(c.paused());
  EXPECT_TRUE(c.halted());
  EXPECT_TRUE(c.resume());
  EXPECT_FALSE(c.resume());
  // Not paused this time, so being away halts by itself and coming back lifts it.
  c.setAway(true);
  c.setAway(false);
  EXPECT_EQ(calls, (std::vector<bool>{true, false, true, false}));
}

// ---- In the game.

struct PauseGame : WalkthroughPlay {
  PauseGame() { d.start(); }
  // The China walkthrough in story mode, past its countdown, an illegal passenger coming.
  void enterPlay() { enter(1, 25); }
  std::string clock() { return field("stageClock"); }
};

TEST(Pause, OnlyARoundInPlayCanBePausedNotItsCountdownOrItsResults) {
  PauseGame p;
  EXPECT_FALSE(p.d.pause()) << "the main menu";
  // The stage is entered step by step here, because enterPlay would already be past the countdown.
  p.enterAs("China_Walkthrough", 1, 3, "officer1");
  p.queuePassenger(25);
  // Play begins between the third and the fourth second: a pause is refused after 3000 ms and
  // allowed 1000 ms later. The fight below is held to the same times.
  p.d.waitMs(3000);
  EXPECT_FALSE(p.d.platform().pause.pausableNow()) << "the countdown";
  EXPECT_FALSE(p.d.pause());
  p.d.waitMs(1000);
  EXPECT_TRUE(p.d.platform().pause.pausableNow()) << "play has begun";
  p.state().lives = 0;  // the stage ends at its next end test
  for (int i = 0; i < 2000 && p.field("result").empty(); ++i) {
    // Asked before each frame is run, so the last check falls just ahead of the frame that brings
    // the result.
    EXPECT_TRUE(p.d.platform().pause.pausableNow());
    p.d.frames(1);
  }
  ASSERT_FALSE(p.field("result").empty());
  EXPECT_FALSE(p.d.platform().pause.pausableNow()) << "the results";

  BossPlay fight;
  fight.d.start();
  fight.enter(kBoss1, 1, 3, false);
  fight.d.waitMs(3000);
  EXPECT_FALSE(fight.d.pause()) << "a fight's countdown";
  fight.d.waitMs(1000);
  EXPECT_TRUE(fight.d.pause()) << "a fight in play";
}

TEST(Pause, StopsTheClockTimersAndSoundsAndTheBackgroundKeepsItPaused) {
  PauseGame p;
  p.enterPlay();
  p.d.waitMs(2000);
  const std::string clock = p.clock();
  // The clock, the game's time and the count of sounds are noted before the pause and must read
  // the same after all the frames, waiting and absence below.
  const std::int64_t now = p.d.platform().nowMs();
  const std::int64_t sounds = p.d.sounds().recorded();
  // Sounds must be running beforehand, or finding them held afterwards would prove nothing about
  // the pause.
  ASSERT_FALSE(p.d.soundsHeld());

  ASSERT_TRUE(p.d.pause());
  EXPECT_TRUE(p.d.soundsHeld());
  p.d.frames(300);
  p.d.waitMs(5000);
  p.d.setAway(true);
  p.d.frames(30);
  p.d.setAway(false);
  EXPECT_TRUE(p.d.paused()) << "back from the background, still paused";
  EXPECT_TRUE(p.d.soundsHeld());
  EXPECT_EQ(p.d.platform().nowMs(), now);
  EXPECT_EQ(p.clock(), clock);
  EXPECT_EQ(p.d.sounds().recorded(), sounds);

  ASSERT_TRUE(p.d.resume());
  EXPECT_FALSE(p.d.soundsHeld());
  p.d.waitMs(1000);
  // One second of play takes exactly one off the clock, say 58 to 57, so none of the paused time
  // is made up after resuming.
  EXPECT_EQ(std::stoi(p.clock()), std::stoi(clock) - 1);
}

TEST(Pause, TheButtonAndResumeKeepTheirTouchesFromWhatLiesUnderThem) {
  PauseGame p;
  p.enterPlay();
  // Something of the game's under both, answering every kind of touch.
  int reached = 0;
  auto under = [&](double x, double y) {
    DisplayObject o;
    o.x = x, o.y = y, o.width = 100, o.height = 100;
    // One counting handler serves all four kinds of touch, so whichever of them leaks through
    // raises reached.
    o.input.tap = o.input.click = o.input.press = o.input.release = [&reached] { ++reached; };
    p.d.platform().display.add(std::move(o));
  };
  under(kButtonX, kButtonY);
  under(kResumeX, kResumeY);

  p.d.tapAt(kButtonX, kButtonY);
  EXPECT_TRUE(p.d.paused());
  p.d.tapAt(kButtonX, kButtonY);  // the button is under the overlay now
  p.d.clickAt(kResumeX - 200, kResumeY);
  EXPECT_TRUE(p.d.paused());
  p.d.tapAt(kResumeX, kResumeY);
  EXPECT_FALSE(p.d.paused());
  EXPECT_EQ(reached, 0);

  // The same spot now counts one touch, which shows that the object could be reached there and
  // that the zero above was the pause's doing.
  p.d.tapAt(kResumeX, kResumeY);  // not paused: the game's again
  EXPECT_EQ(reached, 1);
}

TEST(Pause, NoInputReachesTheGameWhilePaused) {
  PauseGame p;
  p.enterPlay();
  p.untilTappable();
  ASSERT_TRUE(p.d.pause());
  p.tapPerson();
  // The click is aimed at the passenger itself rather than at a point, so both ways of touching
  // are tried. It relies on untilTappable having brought somebody, since person() can be null.
  p.d.click(*p.person());
  EXPECT_EQ(p.state().score, 0);
  ASSERT_TRUE(p.d.resume());
  p.tapPerson();
  EXPECT_GT(p.state().score, 0) << "the same tap, not paused";
}

// The same seed and the same input at the same game frames: pausing between
// them changes nothing, frame for frame.
TEST(Pause, APausedAndResumedRunIsTheUnpausedRunFrameForFrame) {
  PauseGame plain, paused;
  for (PauseGame* p : {&plain, &paused}) {
    // Both games are seeded alike before the stage is entered, so anything drawn at random on the
    // way in matches too.
    p->d.random().seed(21);
    p->enterPlay();
    p->untilTappable();
    p->d.frames(10);
  }
  // The two must be equal before the pause, or a later difference could not be blamed on it.
  ASSERT_EQ(plain.d.dump(), paused.d.dump());

  ASSERT_TRUE(paused.d.pause());
  // Only the paused game gets these frames and touches. They must leave no trace in its time,
  // state or random draws, as the loop below then runs both games in step.
  paused.d.frames(90);
  paused.d.tapAt(500, 380);  // on the passenger: the overlay takes it
  paused.d.tapAt(kResumeX, kResumeY);
  ASSERT_FALSE(paused.d.paused());

  for (int frame = 0; frame < 600; ++frame) {
    for (PauseGame* p : {&plain, &paused}) {
      // Both games are tapped on the same frame, 20 after the resume. As their dumps matched on
      // the frame before, either both have a passenger to tap or neither has.
      if (frame == 20 && p->person() != nullptr) p->tapPerson();
      p->d.frames(1);
    }
    // Time and the whole dump are compared after every frame, and ASSERT stops at the first that
    // differs, which names the frame where the runs part.
    ASSERT_EQ(plain.d.platform().nowMs(), paused.d.platform().nowMs()) << "frame " << frame;
    ASSERT_EQ(plain.d.dump(), paused.d.dump()) << "frame " << frame;
  }
  EXPECT_EQ(plain.d.sounds().recorded(), paused.d.sounds().recorded());
  EXPECT_EQ(plain.state().score, paused.state().score);
}

}  // namespace
}  // namespace vh
