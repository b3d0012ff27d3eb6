// The random-input checker itself: its command line and its checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/monkey/monkey_args.hpp"

namespace vh {
namespace {

TEST(MonkeyArgs, EachCommandLineIsReadAsMeant) {
  using A = MonkeyArgs::Action;
  struct Case {
    std::vector<std::string> args;
    A action;
    std::uint64_t seed;
    std::int64_t events;
  };
  const std::vector<Case> cases = {
      {{}, A::Run, 1, 10000},
      {{"--seed", "7"}, A::Run, 7, 10000},
      {{"--events", "50", "--seed", "18446744073709551615"}, A::Run, 18446744073709551615u, 50},
      {{"--help"}, A::Help, 1, 10000},
      {{"-h"}, A::Help, 1, 10000},
      {{"--seed", "3", "--help"}, A::Help, 3, 10000},
      {{"--frobnicate"}, A::Wrong, 1, 10000},
      {{"--seed"}, A::Wrong, 1, 10000},
      {{"--seed", "x"}, A::Wrong, 1, 10000},
      {{"--seed", "-1"}, A::Wrong, 1, 10000},
      {{"--events", "-5"}, A::Wrong, 1, 10000},
      {{"--events", "12abc"}, A::Wrong, 1, 10000},
      {{"--seed", "3", "extra"}, A::Wrong, 3, 10000},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& w : c.args) line += w + " ";
    SCOPED_TRACE(line);
    const MonkeyArgs a = parseMonkeyArgs(c.args);
    EXPECT_EQ(a.action, c.action);
    if (c.action == A::Wrong) {
      EXPECT_FALSE(a.wrong.empty());
    } else {
      EXPECT_EQ(a.seed, c.seed);
      EXPECT_EQ(a.events, c.events);
    }
  }
}

}  // namespace
}  // namespace vh
