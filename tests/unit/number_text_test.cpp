// The browser build writes numbers without std::to_chars(double); its text
// must be the same, since the game shows it and the golden replay compares it.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "platform/core/number_text.hpp"

namespace {

std::string byLibrary(double value) {
  std::array<char, 64> text{};
  auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), end);
}

TEST(NumberText, MatchesTheLibraryOnChosenValues) {
  // Shares of a boss's health, round and long fractions, the edges where
  // the library switches between fixed and exponent, and the extremes.
  const double cases[] = {1.0,     0.0,    -0.0,     0.5,     0.85,         2.0 / 3.0,     1.0 / 12.0,  11.0 / 12.0,
                          0.1,     0.01,   0.001,    0.0001,  0.00012,      0.000123,      1e-5,        1.5e-5,
                          10,      100,    1e5,      123456,  1e15,         1e16,          1.25e16,     1e17,
                          1e21,    1e22,   -0.25,    -1e-7,   123.456,      9007199254740993.0,         5e-324,
                          std::numeric_limits<double>::max(),  std::numeric_limits<double>::min(),
                          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (double v : cases) EXPECT_EQ(vh::shortestNumberText(v), byLibrary(v)) << "value " << v;
}

TEST(NumberText, MatchesTheLibraryOnManyValues) {
  std::mt19937_64 random(20261224);
  std::uniform_real_distribution<double> share(0.0, 1.0);
  std::uniform_int_distribution<int> power(-30, 30);
  for (int i = 0; i < 20000; ++i) {
    const double health = share(random);
    ASSERT_EQ(vh::shortestNumberText(health), byLibrary(health)) << "value " << health;
    const double scaled = health * std::pow(10.0, power(random));
    ASSERT_EQ(vh::shortestNumberText(scaled), byLibrary(scaled)) << "value " << scaled;
  }
}

}  // namespace
