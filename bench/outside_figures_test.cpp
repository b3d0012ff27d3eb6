/*
 * Checks how browser figures given as JSON join the binary's own results and are then judged
 * against the budgets. judge() starts from one native result, merges the JSON into it, runs the
 * budget check on the whole and keeps the text of both steps. The tests then search those texts
 * for fragments: one feeds figures good enough to judge, the other feeds input that yields none
 * and expects a printed reason and a missed budget.
 */
#include "bench/outside_figures.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace vh {
namespace {

struct Judged {
  bool allMet;
  std::string merged, judged;
};

// The statement time of 0.05 ms is there whatever the JSON holds, so one budget is met even when
// no browser figure arrives. Merging has to come first, since judgeBudgets sees only what is in
// the map.
Judged judge(std::string_view json) {
  std::map<std::string, BenchResult> results = {{"BM_Statement/best_five", BenchResult{.ms = 0.05}}};
  std::ostringstream merged, judged;
  mergeOutsideFigures(json, "BM_Web/", results, merged);
  const bool ok = judgeBudgets(results, 50.0, judged);
  return {ok, merged.str(), judged.str()};
}

// Every budget is counted, measured or not.
std::string budgetsLine(int met) {
  // The total is read from budgets(), so adding a budget does not break these tests.
  return "budgets: " + std::to_string(met) + " of " + std::to_string(budgets().size()) + " met\n";
}

TEST(OutsideFigures, TimesAndCountersAreJudgedWithTheBinarysOwn) {
  const Judged j = judge(R"({
    "BM_Web/first_menu_frame/cpu4x": {"ms": 1132.5, "counters": {"worst_ms": 1470}},
    "BM_Web/boss_frame_work/Boss2": {"ms": 3.1, "counters": {"p99_ms": 21.0, "frames": 900}},
    "BM_Web/first_visit_transfer/compressed": {"counters": {"transfer_MB": 0.58}},
    "BM_Web/arcade_memory_growth/after_gc": {"counters": {"growth_MB": 0.25}}
  })");
  EXPECT_FALSE(j.allMet);
  EXPECT_NE(j.judged.find("met    browser: first Main Menu picture, first visit, CPU 4x slower: 1132.5000 ms"),
            std::string::npos) << j.judged;
  // The budget is on the counter it names, not on the time next to it.
  EXPECT_NE(j.judged.find("MISSED browser: frame work in the busiest boss fight, 99th percentile: 21.0000 ms"),
            std::string::npos) << j.judged;
  EXPECT_NE(j.judged.find("met    browser: first visit's transfer, compressed: 0.5800 MB"), std::string::npos)
      << j.judged;
  EXPECT_NE(j.judged.find("met    browser: memory growth over arcade play"), std::string::npos) << j.judged;
  // The four are the seeded statement, the menu picture, the transfer and the memory growth; the
  // boss fight's 21.0 ms misses.
  EXPECT_NE(j.judged.find(budgetsLine(4)), std::string::npos) << j.judged;
}

TEST(OutsideFigures, WhatCouldNotBeMeasuredCountsAsMissed) {
  struct Case {
    const char* what;
    const char* json;
    const char* printed;     // the reason shown
    const char* missedLine;  // a budget judged not measured
    int met;  // the statement's budget, measured beside them
  };
  // The first two cases spoil a single figure, the last two the whole text. In the cut-off text
  // even the time already begun, 9, must not count, so its budget is expected as not measured.
  const Case cases[] = {
      {"a figure skipped with its reason",
       R"({"BM_Web/first_visit_transfer/compressed": {"skipped": true, "reason": "no chromium at /x"}})",
       "BM_Web/first_visit_transfer/compressed: not measured: no chromium at /x",
       "MISSED browser: first visit's transfer, compressed: not measured", 1},
      {"a figure with nothing to judge",
       R"({"BM_Web/arcade_memory_growth/after_gc": {"counters": {}}})",
       "BM_Web/arcade_memory_growth/after_gc: not measured: it has neither a time nor a counter",
       "MISSED browser: memory growth over arcade play, a fifth of the run to its end, after GC: not measured",
       1},
      {"no file at all", "", "figures of BM_Web/ not measured: no figures were written",
       "MISSED browser: frame work in the busiest boss fight, 99th percentile: not measured",
       1},
      {"a run that died half way", R"({"BM_Web/first_menu_frame/cpu4x": {"ms": 9)",
       "figures of BM_Web/ not measured", "MISSED browser: first Main Menu picture, first visit, CPU 4x slower: not measured",
       1},
  };
  for (const Case& c : cases) {
    const Judged j = judge(c.json);
    EXPECT_FALSE(j.allMet) << c.what;
    EXPECT_NE(j.merged.find(c.printed), std::string::npos) << c.what << '\n' << j.merged;
    EXPECT_NE(j.judged.find(c.missedLine), std::string::npos) << c.what << '\n' << j.judged;
    EXPECT_NE(j.judged.find(budgetsLine(c.met)), std::string::npos) << c.what << '\n' << j.judged;
  }
}

}  // namespace
}  // namespace vh
