/*
 * Tests judgeBudgets through its return value and the text it prints. Most tests start from
 * everyBudgetAtItsLimit, a run that just passes, and add or change a few results so that a known
 * number of budgets fails. Totals come from budgets(), so a new row in the table does not upset
 * the counts, but the expected budget names and some figures are written out and must follow the
 * table.
 */
#include "bench/budgets.hpp"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

namespace vh {
namespace {

// Leaves the counters empty, so it gives a figure only to budgets judged by time.
BenchResult timed(double ms) { return BenchResult{.ms = ms}; }

// One result for every budget, each exactly at its limit.
std::map<std::string, BenchResult> everyBudgetAtItsLimit() {
  std::map<std::string, BenchResult> results;
  for (const Budget& b : budgets()) {
    // Rows sharing a prefix land in one result, each adding its own counter. Two rows with the
    // same prefix and counter but different limits would overwrite each other here.
    BenchResult& r = results[std::string(b.prefix) + "case"];
    if (b.counter == nullptr) {
      r.ms = b.limit;
    } else {
      r.counters[b.counter] = b.limit;
    }
  }
  return results;
}

// The closing newline ties the match to the end of the line.
std::string countLine(int met) {
  return "budgets: " + std::to_string(met) + " of " + std::to_string(budgets().size()) + " met\n";
}

TEST(Budgets, TheWorstOfEachFamilyIsJudgedAndSkippedOnesCountAsMissed) {
  std::map<std::string, BenchResult> results = everyBudgetAtItsLimit();
  results["BM_BusiestFrame/China_Walkthrough/iterations:20/manual_time"] = timed(0.002);
  results["BM_BusiestFrame/Boss2/iterations:20/manual_time"] = timed(0.3);  // the worst, over 0.1 ms
  // Far below the 33.3 ms already in the map for this family, so the worst stays at the limit and
  // the budget is still met.
  results["BM_Statement/best_five"] = timed(0.05);
  // Three budgets read BM_IdleGame, so this one skipped result misses all three, although the
  // result at the limit still gives each a figure.
  results["BM_IdleGame/iterations:1/manual_time"] = BenchResult{.skipped = true};
  std::ostringstream out;
  EXPECT_FALSE(judgeBudgets(results, 50.0, out));
  const std::string text = out.str();
  EXPECT_NE(text.find("MISSED busiest game logic per frame: 0.3000 ms (BM_BusiestFrame/Boss2"), std::string::npos)
      << text;
  EXPECT_NE(text.find("met    slowest database statement"), std::string::npos) << text;
  // Another idle result met its budgets, but the skipped one was not measured.
  EXPECT_NE(text.find("MISSED idle title screen: 0.5000 % of a core (BM_IdleGame"), std::string::npos) << text;
  EXPECT_NE(text.find(", some not measured"), std::string::npos) << text;
  // Logic and the three from the idle run missed.
  EXPECT_NE(text.find(countLine(static_cast<int>(budgets().size()) - 4)), std::string::npos) << text;
}

TEST(Budgets, EveryBudgetMetIsSuccessAndOneCounterOverIsNot) {
  std::map<std::string, BenchResult> results = everyBudgetAtItsLimit();
  std::ostringstream out;
  // Passing here shows that a figure equal to its limit is within it, for both kinds of bound.
  EXPECT_TRUE(judgeBudgets(results, 80.0, out)) << out.str();
  EXPECT_NE(out.str().find(countLine(static_cast<int>(budgets().size()))), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("no figure"), std::string::npos) << out.str();

  // The budget names a counter, so the 3 ms is ignored and 0.5 is judged against a limit of 0.
  results["BM_SteadyFrameAllocations/Boss"] = BenchResult{.ms = 3, .counters = {{"allocs_per_steady_frame", 0.5}}};
  std::ostringstream again;
  // The 130 MB is only printed. It is above the 120 MB memory budgets, yet just one budget is
  // missed.
  EXPECT_FALSE(judgeBudgets(results, 130.0, again));
  EXPECT_NE(again.str().find("MISSED heap allocations in a steady frame: 0.5000 per frame"), std::string::npos)
      << again.str();
  EXPECT_NE(again.str().find(countLine(static_cast<int>(budgets().size()) - 1)), std::string::npos) << again.str();
}

// A filter that runs one family, or children that failed, leave budgets
// without a figure: each is missed and named, and the run fails.
TEST(Budgets, ABudgetWithNoFigureIsMissedAndNamed) {
  struct Case {
    const char* why;
    std::map<std::string, BenchResult> results;
    int met;
  };
  // Two budgets read the 2560x1440 tour. In the last case its zero frames meet one, while the
  // absent own_MB_worst leaves the other without a figure, hence 2 met.
  const Case cases[] = {
      {"filtered to one family", {{"BM_BusiestFrame/Boss2/iterations:20/manual_time", timed(0.01)}}, 1},
      {"the only benchmark failed",
       {{"BM_BusiestFrame/Boss2/iterations:20/manual_time", timed(0.01)},
        {"BM_RealTour/2560x1440/software", BenchResult{.skipped = true}}},
       1},
      {"a counter was not reported",
       {{"BM_BusiestFrame/Boss2/iterations:20/manual_time", timed(0.01)},
        {"BM_RealTour/2560x1440/software", BenchResult{.counters = {{"frames_over_33ms", 0}}}}},
       2},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    EXPECT_FALSE(judgeBudgets(c.results, 10.0, out)) << c.why;
    const std::string text = out.str();
    // Guards against a total that counts only the budgets that were measured.
    EXPECT_EQ(text.find("budgets: 1 of 1 met"), std::string::npos) << c.why << '\n' << text;
    EXPECT_NE(text.find(countLine(c.met)), std::string::npos) << c.why << '\n' << text;
    EXPECT_NE(text.find("MISSED own memory after every scene, real game at 2560x1440: not measured"),
              std::string::npos)
        << c.why << '\n' << text;
    // Nothing here is over its limit, so each budget not met is one without a figure and the two
    // counts add up to the table's size.
    EXPECT_NE(text.find("no figure for " + std::to_string(budgets().size() - c.met) + " budgets:"), std::string::npos)
        << c.why << '\n' << text;
    // The leading "; " holds because other budgets without a figure come earlier in the table.
    EXPECT_NE(text.find("; own memory after every scene, real game at 2560x1440"), std::string::npos)
        << c.why << '\n' << text;
  }
}

TEST(Budgets, TheTourFramesBudgetShowsTheSpreadOfFrameTimes) {
  std::map<std::string, BenchResult> results = everyBudgetAtItsLimit();
  // Three frames beat the zero of the result at the limit, so this one is the worst and its
  // counters are shown. They follow the order of the budget's list, not the map's alphabetical
  // one, and the closing bracket right after the mean shows that counters not reported are left
  // out.
  results["BM_RealTour/1280x800/opengl"] = BenchResult{
      .counters = {{"frames_over_33ms", 3}, {"frame_worst_ms", 84.5}, {"frame_p99_ms", 20.25}, {"frame_mean_ms", 2.5}}};
  std::ostringstream out;
  EXPECT_FALSE(judgeBudgets(results, 10.0, out));
  EXPECT_NE(out.str().find("MISSED frames over 33 ms after the first, real game visiting every scene at 1280x800: "
                           "3.0000 frames (BM_RealTour/1280x800/opengl) [frame_worst_ms 84.50, frame_p99_ms 20.25, "
                           "frame_mean_ms 2.50]"),
            std::string::npos)
      << out.str();
}

// A score must reach its limit: the lowest of its benchmarks is the worst,
// and one under the limit misses however high the others are.
TEST(Budgets, AnAtLeastBudgetJudgesTheLowestFigure) {
  const Budget* score = nullptr;
  for (const Budget& b : budgets()) {
    if (b.bound == Bound::AtLeast) score = &b;
  }
  ASSERT_NE(score, nullptr);
  // The figures below are stored under this counter's name, so a score judged by time could not be
  // tested this way.
  ASSERT_NE(score->counter, nullptr);
  struct Case {
    double low, high;
    bool met;
  };
  // With the limit at 0.95, the low figures are 0.95, 0.94 and 0.96; only the middle one misses,
  // though its partner scores 1.0.
  const Case cases[] = {{score->limit, score->limit + 0.04, true},
                        {score->limit - 0.01, 1.0, false},
                        {score->limit + 0.01, score->limit + 0.02, true}};
  for (const Case& c : cases) {
    std::map<std::string, BenchResult> results = everyBudgetAtItsLimit();
    // Two runs; the budgets sharing its prefix keep theirs at their limits.
    BenchResult& high = results[std::string(score->prefix) + "case"];
    high.counters[score->counter] = c.high;
    // Copied from the other result so it also carries the counters of the budgets sharing this
    // prefix. Without them those budgets would go unmeasured and fail the run for another reason.
    BenchResult low = high;
    low.counters[score->counter] = c.low;
    // "b" sorts before "case", so the low figure is seen first and the higher one must not replace
    // it.
    results[std::string(score->prefix) + "b"] = low;
    std::ostringstream out, lowest;
    EXPECT_EQ(judgeBudgets(results, 10.0, out), c.met) << out.str();
    // Uses the same format as judgeBudgets, so 0.94 is looked for as 0.9400.
    lowest << std::fixed << std::setprecision(4) << c.low;
    const std::string line = std::string(c.met ? "met    " : "MISSED ") + score->what + ": " + lowest.str() + ' ' +
                             score->unit + " (" + score->prefix + "b), budget at least ";
    EXPECT_NE(out.str().find(line), std::string::npos) << line << '\n' << out.str();
  }
}

}  // namespace
}  // namespace vh
