/*
 * Drives the scheduler with a clock that moves one frame at a time, so each expected time is exact
 * and no test waits. A timer's callback runs in the first frame whose end reaches its due time,
 * and the time it reads is that frame's end. Timers run before the per-frame updates. The later
 * tests cover what handlers hold after they are let go, and what the scheduler answers about its
 * next work.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/clock.hpp"
#include "platform/core/scheduler.hpp"

namespace vh {
namespace {

// Runs frames on a fresh clock until `frames` have passed.
struct Clocked {
  GameClock clock;
  Scheduler scheduler;
  void run(int frames) {
    // The clock moves first, so a callback that reads nowMs() sees the end of the frame being run.
    for (int i = 0; i < frames; ++i) scheduler.runFrame(clock.advance());
  }
};

TEST(GameClock, FrameEndsAreWholeMillisecondsAtThirtyPerSecond) {
  // Frame n ends at n * 1000 / 30 rounded down: 33.3 gives 33 and 66.7 gives 66. Each end is
  // worked out from the frame number, so the third is 100 and not three times 33, and no error
  // builds up.
  EXPECT_EQ(GameClock::frameEndMs(0), 0);
  EXPECT_EQ(GameClock::frameEndMs(1), 33);
  EXPECT_EQ(GameClock::frameEndMs(2), 66);
  EXPECT_EQ(GameClock::frameEndMs(3), 100);
  EXPECT_EQ(GameClock::frameEndMs(30), 1000);
  EXPECT_EQ(GameClock::frameEndMs(31), 1033);
}

TEST(Scheduler, IntervalTicksOnTheFrameItFallsDueAndStopsAfterItsCount) {
  Clocked c;
  std::vector<std::int64_t> ticks;
  c.scheduler.addInterval(0, 1000, 4, [&] { ticks.push_back(c.clock.nowMs()); });
  // 200 frames last 6666 ms, long enough for a fifth and sixth tick if the count of 4 did not stop
  // the timer.
  c.run(200);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{1000, 2000, 3000, 4000}));
  EXPECT_EQ(c.scheduler.liveTimerCount(), 0u);
}

TEST(Scheduler, DueTimersRunByDueTimeThenCreationOrderThenUpdates) {
  Clocked c;
  std::vector<std::string> order;
  // Attached before the timers, yet expected last: updates come after due timers whatever the
  // order of creation.
  c.scheduler.attachUpdate([&] { order.push_back("update"); });
  c.scheduler.addInterval(0, 50, 1, [&] { order.push_back("b50"); });
  c.scheduler.addInterval(0, 40, 1, [&] { order.push_back("a40"); });
  c.scheduler.addInterval(0, 50, 1, [&] { order.push_back("c50"); });
  c.run(1);  // 33 ms: nothing due yet
  // The update has already run once in the first frame, so its entry is dropped before the frame
  // under test.
  order.clear();
  // Both 40 and 50 fall between 33 and 66, so all three timers come due in this one frame. The 40
  // ms timer goes first though it was made second; the two at 50 keep their order of creation.
  c.run(1);  // 66 ms
  EXPECT_EQ(order, (std::vector<std::string>{"a40", "b50", "c50", "update"}));
}

TEST(Scheduler, DetachedHandlerHasNoEffectEvenWhenDetachedByItself) {
  Clocked c;
  int ticks = 0;
  TimerId id = 0;
  // The lambda takes id by reference because the value is assigned only once addInterval has
  // returned. 100 frames last 3333 ms, so without the detach there would be 33 ticks.
  id = c.scheduler.addInterval(0, 100, Scheduler::kUnlimited, [&] {
    if (++ticks == 3) c.scheduler.detach(id);
  });
  c.run(100);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(c.scheduler.isActive(id));
}

TEST(Scheduler, StoppedTimerCountsFromItsStart) {
  Clocked c;
  std::vector<std::int64_t> ticks;
  const TimerId id = c.scheduler.addInterval(0, 1000, 2, [&] { ticks.push_back(c.clock.nowMs()); }, false);
  c.run(60);  // 2000 ms pass while it is stopped
  EXPECT_TRUE(ticks.empty());
  // Started at 2000, the timer falls due at 3000 and 4000. The time spent stopped is neither made
  // up for nor counted.
  c.scheduler.start(id, c.clock.nowMs());
  c.run(70);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{3000, 4000}));
}

TEST(Scheduler, UpdatesRunInAttachOrderAndNewOnesWaitForTheNextFrame) {
  Clocked c;
  std::vector<int> order;
  UpdateId second = 0;
  c.scheduler.attachUpdate([&] {
    order.push_back(1);
    // After the clear below, the size is 1 again here in the second frame, so another such update
    // is attached. It too waits a frame, which is why 3 appears only once in the last check.
    if (order.size() == 1) c.scheduler.attachUpdate([&] { order.push_back(3); });
  });
  second = c.scheduler.attachUpdate([&] { order.push_back(2); });
  c.run(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  c.scheduler.detachUpdate(second);
  order.clear();
  c.run(1);
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(Scheduler, OneShotCallRunsOnceAtItsTime) {
  Clocked c;
  std::vector<std::int64_t> at;
  c.run(3);  // now 100 ms
  // 100 + 500 is 600, which is exactly the end of frame 18.
  c.scheduler.callLater(c.clock.nowMs(), 500, [&] { at.push_back(c.clock.nowMs()); });
  c.run(60);
  EXPECT_EQ(at, (std::vector<std::int64_t>{600}));
}

// Handlers are reused once let go; what they held must be let go with them,
// and a reused one must never run the call it held before.
TEST(Scheduler, FinishedAndDetachedHandlersLetGoOfWhatTheyHeldAndAreNotRunAgain) {
  Clocked c;
  auto held = std::make_shared<int>(7);
  int calls = 0;
  c.scheduler.callLater(c.clock.nowMs(), 10, [held, &calls] { calls += *held; });
  const UpdateId update = c.scheduler.attachUpdate([held] {});
  const TimerId timer = c.scheduler.addInterval(c.clock.nowMs(), 10, 100, [held] {});
  // One reference is the local variable's; the other three belong to the one-shot, the update and
  // the interval.
  EXPECT_EQ(held.use_count(), 4);
  c.run(2);
  c.scheduler.detachUpdate(update);
  // The interval still has most of its 100 ticks to go, so only the detach can make it release its
  // copy.
  c.scheduler.detach(timer);
  c.run(1);
  EXPECT_EQ(calls, 7);
  EXPECT_EQ(held.use_count(), 1) << "the finished call and both detached handlers hold nothing";

  // Many one-shots in a row, each made after the last has run, as a walking
  // passenger's steps are: each runs once, in order.
  std::vector<int> steps;
  std::function<void(int)> step = [&](int n) {
    steps.push_back(n);
    // A delay of 1 ms from the current frame's end falls in the next frame, so the chain moves one
    // step a frame and 60 frames are enough for 50 steps. The calls refer to step itself, which
    // must outlive them.
    if (n < 50) c.scheduler.callLater(c.clock.nowMs(), 1, [&step, n] { step(n + 1); });
  };
  c.scheduler.callLater(c.clock.nowMs(), 1, [&step] { step(1); });
  c.run(60);
  ASSERT_EQ(steps.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(steps[static_cast<std::size_t>(i)], i + 1);
  EXPECT_EQ(c.scheduler.liveTimerCount(), 0u);
}

// What a loop asks before sleeping through frames: when the next timer falls
// due, and whether anything runs every frame.
TEST(Scheduler, TellsWhenItsNextTimerFallsDueAndWhetherUpdatesAreAttached) {
  struct Case {
    const char* what;
    std::function<void(Clocked&)> setUp;
    // Empty when no running timer is waiting, which differs from a due time of 0.
    std::optional<std::int64_t> nextDue;
    bool updates;
  };
  const std::vector<Case> cases = {
      {"nothing", [](Clocked&) {}, std::nullopt, false},
      {"a one-shot", [](Clocked& c) { c.scheduler.callLater(100, 2000, [] {}); }, 2100, false},
      {"the earliest of several",
       [](Clocked& c) {
         c.scheduler.addInterval(0, 900, Scheduler::kUnlimited, [] {});
         c.scheduler.callLater(0, 400, [] {});
         c.scheduler.callLater(0, 700, [] {});
       },
       400, false},
      {"a stopped timer", [](Clocked& c) { c.scheduler.addInterval(0, 50, 3, [] {}, false); }, std::nullopt, false},
      {"a stopped timer started later",
       [](Clocked& c) {
         const TimerId id = c.scheduler.addInterval(0, 50, 3, [] {}, false);
         // Counted from the start time given here, not from creation: 500 + 50 is 550.
         c.scheduler.start(id, 500);
       },
       550, false},
      {"a detached timer",
       [](Clocked& c) {
         c.scheduler.callLater(0, 300, [] {});
         // The detached timer was the earlier one, so the answer must move on to 300.
         c.scheduler.detach(c.scheduler.callLater(0, 100, [] {}));
       },
       300, false},
      {"a one-shot that has run",
       [](Clocked& c) {
         c.scheduler.callLater(0, 30, [] {});
         // Two frames reach 66 ms, past the call's 30.
         c.run(2);
       },
       std::nullopt, false},
      {"an interval after its first tick",
       [](Clocked& c) {
         c.scheduler.addInterval(0, 1000, 3, [] {});
         // 30 frames end at exactly 1000 ms, the first tick; the next is due at 2000.
         c.run(30);
       },
       2000, false},
      {"an interval after its last tick",
       [](Clocked& c) {
         c.scheduler.addInterval(0, 100, 2, [] {});
         // Six frames end at 200 ms, which uses up both ticks.
         c.run(6);
       },
       std::nullopt, false},
      {"an update", [](Clocked& c) { c.scheduler.attachUpdate([] {}); }, std::nullopt, true},
      {"a detached update", [](Clocked& c) { c.scheduler.detachUpdate(c.scheduler.attachUpdate([] {})); },
       std::nullopt, false},
      {"an update that detached itself",
       [](Clocked& c) {
         // The id is known only after attachUpdate returns, so the lambda shares a box that is
         // filled in afterwards.
         auto id = std::make_shared<UpdateId>();
         *id = c.scheduler.attachUpdate([&c, id] { c.scheduler.detachUpdate(*id); });
         c.run(1);
       },
       std::nullopt, false},
  };
  for (const Case& k : cases) {
    Clocked c;
    k.setUp(c);
    EXPECT_EQ(c.scheduler.nextDueMs(), k.nextDue) << k.what;
    EXPECT_EQ(c.scheduler.hasUpdates(), k.updates) << k.what;
  }
}

}  // namespace
}  // namespace vh
