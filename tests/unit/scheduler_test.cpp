#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/scheduler.hpp"

namespace vh {
namespace {

// Runs frames on a fresh clock until `frames` have passed.
struct Clocked {
  GameClock clock;
  Scheduler scheduler;
  void run(int frames) {
    for (int i = 0; i < frames; ++i) scheduler.runFrame(clock.advance());
  }
};

TEST(GameClock, FrameEndsAreWholeMillisecondsAtThirtyPerSecond) {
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
  c.run(200);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{1000, 2000, 3000, 4000}));
  EXPECT_EQ(c.scheduler.liveTimerCount(), 0u);
}

TEST(Scheduler, DueTimersRunByDueTimeThenCreationOrderThenUpdates) {
  Clocked c;
  std::vector<std::string> order;
  c.scheduler.attachUpdate([&] { order.push_back("update"); });
  c.scheduler.addInterval(0, 50, 1, [&] { order.push_back("b50"); });
  c.scheduler.addInterval(0, 40, 1, [&] { order.push_back("a40"); });
  c.scheduler.addInterval(0, 50, 1, [&] { order.push_back("c50"); });
  c.run(1);  // 33 ms: nothing due yet
  order.clear();
  c.run(1);  // 66 ms
  EXPECT_EQ(order, (std::vector<std::string>{"a40", "b50", "c50", "update"}));
}

TEST(Scheduler, DetachedHandlerHasNoEffectEvenWhenDetachedByItself) {
  Clocked c;
  int ticks = 0;
  TimerId id = 0;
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
  c.scheduler.callLater(c.clock.nowMs(), 500, [&] { at.push_back(c.clock.nowMs()); });
  c.run(60);
  EXPECT_EQ(at, (std::vector<std::int64_t>{600}));
}

}  // namespace
}  // namespace vh
