// The game's loop as every backend runs it, on a host whose clock the test
// moves: frames due, catch-up, when a picture is drawn, the sleep through
// quiet frames, the halt and the wait for a new scene's art.
#include "platform/look/presenter.hpp"

#include <gtest/gtest.h>

#include "platform/headless/headless_backend.hpp"

namespace vh {
namespace {

struct FakeHost : PresenterHost {
  double now = 0;
  int shows = 0;
  bool ready = true;
  bool waits = false;
  int spares = 0;
  std::vector<bool> halts;
  PaintList lastShown;

  double nowMs() override { return now; }
  void show(const PaintList& list) override {
    ++shows;
    lastShown = list;
  }
  bool readyToShow(const DisplayList&, double) override { return ready; }
  bool pictureWaits() override { return waits; }
  bool spareTime(const Spare& s) override {
    if (s.pictureUp && s.untilMs > now) ++spares;
    return false;
  }
  void halted(bool on) override { halts.push_back(on); }
};

class PresenterTest : public ::testing::Test {
 protected:
  HeadlessSound sound_;
  HeadlessDevice device_;
  Platform platform_{sound_, device_, nullptr, ""};
  FakeHost host_;
  int frames_ = 0;
  Presenter presenter_{platform_, host_, [this] {
                         platform_.runFrame();
                         ++frames_;
                       }};

  Presenter::Pass at(double ms) {
    host_.now = ms;
    return presenter_.pass();
  }
  ObjectId addBox(double x) {
    DisplayObject o;
    o.kind = ObjectKind::Panel;
    o.x = x, o.y = 10, o.width = 50, o.height = 50;
    o.fill = 0x336699ffu;
    return platform_.display.add(o);
  }
};

TEST_F(PresenterTest, RunsThirtyFramesASecondAndAtMostFourAfterAStall) {
  // Some motion each frame, so the loop never sleeps past a frame.
  platform_.scheduler.attachUpdate([] {});
  struct Case {
    double ms;
    int framesSoFar;
  };
  // A pass every 10 ms, as a host woken by input might make them.
  double now = 0;
  for (const Case c : {Case{0, 0}, Case{33, 0}, Case{34, 1}, Case{500, 15}, Case{1000, 30}}) {
    for (; now < c.ms; now += 10) at(now);
    at(c.ms);
    EXPECT_EQ(frames_, c.framesSoFar) << c.ms;
  }
  // A second lost to a stall is not made up at full speed.
  EXPECT_EQ(at(2000).framesRun, 4);
  EXPECT_EQ(at(2034).framesRun, 1);
  // The host sleeps till the next frame, rounded up to whole ms.
  EXPECT_EQ(at(2040).waitMs, 27);
}

TEST_F(PresenterTest, DrawsOnlyWhenThePictureChanges) {
  platform_.scheduler.attachUpdate([] {});
  at(0);
  EXPECT_EQ(host_.shows, 1) << "the first picture";
  at(34);
  at(67);
  EXPECT_EQ(host_.shows, 1) << "frames ran, nothing changed";
  const ObjectId box = addBox(100);
  at(100);
  EXPECT_EQ(host_.shows, 2);
  EXPECT_EQ(host_.lastShown.objectCount(), 1u);
  presenter_.pictureLost();
  at(101);
  EXPECT_EQ(host_.shows, 3) << "a picture lost is drawn again without a frame";
  // A focused field's caret blinks on the host's clock, half a second each way.
  platform_.input.setFocus(box);
  at(134);
  const int before = host_.shows;
  at(400);
  EXPECT_EQ(host_.shows, before);
  at(534);
  EXPECT_EQ(host_.shows, before + 1);
}

TEST_F(PresenterTest, SleepsThroughQuietFramesToATimerAndRunsThemAllOnWaking) {
  at(0);
  int ticks = 0;
  platform_.scheduler.callLater(platform_.nowMs(), 500, [&ticks] { ++ticks; });
  const Presenter::Pass quiet = at(1);
  // Frame 15 ends at 500 ms: the one the call is due in.
  EXPECT_EQ(quiet.waitMs, 500 - 1);
  const Presenter::Pass woken = at(500);
  EXPECT_EQ(woken.framesRun, 15) << "frames slept through on purpose are all run, not cut as a stall's are";
  EXPECT_EQ(ticks, 1);
  // A per-frame update wakes the loop every frame.
  platform_.scheduler.attachUpdate([] {});
  EXPECT_EQ(at(501).waitMs, 33);
}

TEST_F(PresenterTest, HaltedNoFramesRunAndSoundsHoldThenFramesCountAfresh) {
  bool pausable = true;
  platform_.pause.setPausable([&pausable] { return pausable; });
  platform_.scheduler.attachUpdate([] {});
  at(0);
  at(100);
  const int ran = frames_;
  ASSERT_TRUE(platform_.pause.pause());
  EXPECT_TRUE(sound_.held());
  EXPECT_EQ(host_.halts, std::vector<bool>{true});
  const Presenter::Pass paused = at(200);
  EXPECT_TRUE(paused.halted);
  EXPECT_TRUE(paused.drawn) << "the paused overlay goes up";
  EXPECT_EQ(paused.waitMs, 100);
  EXPECT_EQ(host_.lastShown.ops.back().kind, PaintOp::Kind::Text) << "Resume, over everything";
  at(5000);
  EXPECT_EQ(frames_, ran);
  host_.now = 6000;
  ASSERT_TRUE(platform_.pause.resume());
  EXPECT_FALSE(sound_.held());
  EXPECT_EQ(at(6000).framesRun, 0) << "the time away is not made up";
  EXPECT_EQ(at(6034).framesRun, 1);
}

TEST_F(PresenterTest, ANewScenesPictureWaitsAFewPassesForItsArtThenShowsAnyway) {
  at(0);
  addBox(10);
  host_.ready = false;
  for (int i = 1; i <= 30; ++i) at(i * 34.0);
  EXPECT_EQ(host_.shows, 1) << "the last picture stays up while the art is made";
  at(31 * 34.0);
  EXPECT_EQ(host_.shows, 2);
  // A picture that left out art still coming is drawn again until whole.
  host_.ready = true;
  host_.waits = true;
  at(31 * 34.0 + 1);
  EXPECT_EQ(host_.shows, 3);
}

TEST_F(PresenterTest, WorksAsideOnlyOnceThePictureIsUpAndTimeIsLeftInTheFrame) {
  platform_.scheduler.attachUpdate([] {});
  host_.ready = false;
  at(0);
  EXPECT_EQ(host_.spares, 0) << "nothing shown yet";
  host_.ready = true;
  presenter_.pictureLost();
  at(1);
  EXPECT_EQ(host_.spares, 1);
  at(30);  // 3 ms before the next frame: less than the slack
  EXPECT_EQ(host_.spares, 1);
}

TEST(WaitMsUntil, RoundsUpToWholeMillisecondsAndNeverWaitsPastDue) {
  struct Case {
    double now, due;
    int ms;
  };
  for (const Case c : {Case{0, 0.001, 1}, Case{0, 1, 1}, Case{0, 1.001, 2}, Case{0.5, 33.8, 34}, Case{10, 10, 0},
                       Case{20, 10, 0}, Case{0, 5000, 1000}}) {
    EXPECT_EQ(waitMsUntil(c.now, c.due), c.ms) << c.now << " to " << c.due;
  }
}

}  // namespace
}  // namespace vh
