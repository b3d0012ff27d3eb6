/*
 * Checks how command-line words become launch options and how a launch gets its seed. One test
 * sends whole command lines through parseLaunchOptions, whose result is empty for a refused line;
 * the other hands options and a random device to launchSeed, which returns the given seed or draws
 * one.
 */
#include <gtest/gtest.h>

#include "app/launch_options.hpp"

namespace vh {
namespace {

TEST(LaunchOptions, CommandLinesAreReadOrRefused) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::optional<std::uint64_t> seed;
    bool quit;
    bool reduceMotion = false;
  };
  // 18446744073709551615 is 2^64 - 1, the largest seed that fits; one more must be refused, not
  // wrapped to 0.
  const Case cases[] = {
      {{}, true, std::nullopt, false},
      {{"--seed", "42"}, true, 42, false},
      {{"--seed", "18446744073709551615", "--quit-after-first-frame"}, true, 18446744073709551615ull, true},
      {{"--seed"}, false, std::nullopt, false},
      {{"--seed", "-1"}, false, std::nullopt, false},
      {{"--seed", "12x"}, false, std::nullopt, false},
      {{"--seed", "18446744073709551616"}, false, std::nullopt, false},
      {{"--help"}, false, std::nullopt, false},
      {{"--reduce-motion"}, true, std::nullopt, false, true},
      {{"--seed", "5", "--reduce-motion", "--quit-after-first-frame"}, true, 5, true, true},
      {{"--reduce-motion=yes"}, false, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const auto options = parseLaunchOptions(c.args);
    // A mismatch ends the test here, so past the next line options holds a value and may be
    // dereferenced.
    ASSERT_EQ(options.has_value(), c.ok) << ::testing::PrintToString(c.args);
    if (!options) continue;
    EXPECT_EQ(options->seed, c.seed);
    EXPECT_EQ(options->quitAfterFirstFrame, c.quit);
    EXPECT_EQ(options->reduceMotion, c.reduceMotion);
  }
}

TEST(LaunchOptions, AGivenSeedIsKeptAndOtherwiseEachLaunchDrawsItsOwn) {
  std::random_device entropy;
  EXPECT_EQ(launchSeed(LaunchOptions{.seed = 7}, entropy), 7u);
  const std::uint64_t a = launchSeed({}, entropy), b = launchSeed({}, entropy);
  EXPECT_NE(a, b);  // two 64-bit draws from the system: equal only by a 2^-64 chance
}

}  // namespace
}  // namespace vh
