#include "bench/budgets.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace vh {
namespace {

BenchResult timed(double ms) { return BenchResult{.ms = ms}; }

TEST(Budgets, TheWorstOfEachFamilyIsJudgedAndSkippedOnesCountAsMissed) {
  std::map<std::string, BenchResult> results = {
      {"BM_BusiestFrame/China_Walkthrough/iterations:20/manual_time", timed(0.002)},
      {"BM_BusiestFrame/Boss2/iterations:20/manual_time", timed(0.3)},  // the worst, over 0.1 ms
      {"BM_Statement/best_five", timed(0.05)},
      {"BM_IdleGame/iterations:1/manual_time", BenchResult{.skipped = true}},
  };
  std::ostringstream out;
  EXPECT_FALSE(judgeBudgets(results, 50.0, out));
  const std::string text = out.str();
  EXPECT_NE(text.find("MISSED busiest game logic per frame: 0.3000 ms (BM_BusiestFrame/Boss2"), std::string::npos)
      << text;
  EXPECT_NE(text.find("met    slowest database statement"), std::string::npos) << text;
  EXPECT_NE(text.find("MISSED idle title screen: not measured"), std::string::npos) << text;
  // Logic, statements and the three from the idle run.
  EXPECT_NE(text.find("budgets: 1 of 5 met\n"), std::string::npos) << text;
}

TEST(Budgets, CountersAreJudgedAndAllMetIsSuccess) {
  std::map<std::string, BenchResult> results = {
      {"BM_SteadyFrameAllocations/Boss3", BenchResult{.ms = 3, .counters = {{"allocs_per_steady_frame", 0.0}}}},
      {"BM_StartUp/offscreen", timed(160)},
  };
  std::ostringstream out;
  EXPECT_TRUE(judgeBudgets(results, 80.0, out));
  EXPECT_NE(out.str().find("budgets: 2 of 2 met\n"), std::string::npos) << out.str();

  results["BM_SteadyFrameAllocations/Boss"] = BenchResult{.ms = 3, .counters = {{"allocs_per_steady_frame", 0.5}}};
  std::ostringstream again;
  EXPECT_FALSE(judgeBudgets(results, 130.0, again));
  EXPECT_NE(again.str().find("budgets: 1 of 2 met\n"), std::string::npos) << again.str();
}

}  // namespace
}  // namespace vh
