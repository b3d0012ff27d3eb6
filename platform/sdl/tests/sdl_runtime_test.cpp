#include <gtest/gtest.h>

#include <cstdint>

#include "platform/sdl/sdl_runtime.hpp"

namespace vh {
namespace {

TEST(FramesDue, ThirtyPerSecondOfCounterTime) {
  EXPECT_EQ(framesDue(0, 1000), 0);
  EXPECT_EQ(framesDue(33, 1000), 0);
  EXPECT_EQ(framesDue(34, 1000), 1);
  EXPECT_EQ(framesDue(1000, 1000), 30);
  EXPECT_EQ(framesDue(1'000'000'000, 1'000'000'000), 30);
  // A day on a nanosecond counter: no overflow.
  const std::uint64_t day = 86'400ull * 1'000'000'000ull;
  EXPECT_EQ(framesDue(day, 1'000'000'000), 86'400 * 30);
  EXPECT_EQ(framesDue(5, 0), 0);
}

}  // namespace
}  // namespace vh
