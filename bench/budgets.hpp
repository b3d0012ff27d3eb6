#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vh {

// What a benchmark reported: its time per iteration and its counters.
struct BenchResult {
  double ms = 0;
  std::map<std::string, double> counters;
  bool skipped = false;  // it could not measure (the reason was printed)
};

// Prints each budget with the worst figure of the benchmarks it covers and
// their ratio of the 33.3 ms frame where it is a time, the run's own peak
// memory, then "budgets: N of M met". A budget whose benchmarks were all filtered out is
// not counted; one that could not be measured counts as missed. Returns
// whether every budget counted was met.
// The name prefixes of the budgets in a family (those starting with
// family, such as "BM_Web/"): what figures measured elsewhere must cover.
std::vector<std::string> budgetPrefixes(std::string_view family);

bool judgeBudgets(const std::map<std::string, BenchResult>& results, double benchPeakMb, std::ostream& out);

}  // namespace vh
