// The random-input checker itself: its command line and its checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sound_output.hpp"
#include "platform/temp_folder.hpp"
#include "tools/monkey/monkey.hpp"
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

// A long run's memory stays flat: neither the sounds the game makes nor its
// debug log are all kept.
TEST(MonkeyRun, KeepsOnlyTheNewestSoundsAndNoLog) {
  ScopedTempFolder dir("vardelhold-monkey-test");
  const MonkeyResult r = runMonkey(1, 20000, dir.path());
  ASSERT_FALSE(r.failure) << *r.failure;
  EXPECT_GT(r.soundsRecorded, static_cast<std::int64_t>(4 * kMonkeyKeepsSounds)) << "too few sounds to tell";
  EXPECT_LE(r.soundsKept, static_cast<std::int64_t>(kMonkeyKeepsSounds));
  // One event writes a few lines at most; before, the log held all of them.
  EXPECT_LT(r.logLinesKept, 100);
}

TEST(SoundRecorder, KeepsEverythingOrOnlyTheNewest) {
  struct Case {
    std::size_t limit;
    int events;
    std::size_t keptAtMost;
  };
  for (const Case c : {Case{0, 1000, 1000}, Case{8, 3, 3}, Case{8, 1000, 8}, Case{1, 5, 1}}) {
    SCOPED_TRACE(std::to_string(c.limit) + " / " + std::to_string(c.events));
    SoundRecorder r;
    r.keepAtMost(c.limit);
    for (int i = 0; i < c.events; ++i) {
      r.record(SoundEvent{.kind = i % 4 == 3 ? SoundEvent::Kind::StopAll : SoundEvent::Kind::Play,
                          .name = std::to_string(i),
                          .atMs = i});
      ASSERT_LE(r.events().size(), c.keptAtMost);
    }
    EXPECT_EQ(r.recorded(), c.events);
    ASSERT_FALSE(r.events().empty());
    EXPECT_EQ(r.events().back().atMs, c.events - 1) << "the newest is always kept";
    if (c.limit == 0) {
      EXPECT_EQ(r.events().size(), static_cast<std::size_t>(c.events));
    }
    // Oldest first, with no gaps among those kept.
    for (std::size_t i = 1; i < r.events().size(); ++i) EXPECT_EQ(r.events()[i].atMs, r.events()[i - 1].atMs + 1);
  }
}

}  // namespace
}  // namespace vh
