#pragma once

#include <iosfwd>
#include <map>
#include <span>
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

// Which side of its limit a budget's figure must keep to: most are at most
// (times, bytes, memory), a score is at least.
enum class Bound { AtMost, AtLeast };

// A figure the game must stay within: the worst of the benchmarks whose
// name starts with prefix, their time per iteration or one counter. The
// worst is the highest for an at-most budget, the lowest for an at-least one.
struct Budget {
  const char* what;
  const char* prefix;
  const char* counter;  // nullptr: the time per iteration, in ms
  double limit;
  const char* unit;
  const char* shown = nullptr;  // counters of the worst benchmark shown with it, space-separated
  Bound bound = Bound::AtMost;

  bool keeps(double figure) const { return bound == Bound::AtMost ? figure <= limit : figure >= limit; }
  // Whether a is worse than b by this budget.
  bool worse(double a, double b) const { return bound == Bound::AtMost ? a > b : a < b; }
};

std::span<const Budget> budgets();

// The name prefixes of the budgets in a family (those starting with
// family, such as "BM_Web/"): what figures measured elsewhere must cover.
std::vector<std::string> budgetPrefixes(std::string_view family);

// Prints each budget with the worst figure of the benchmarks it covers and
// their ratio of the 33.3 ms frame where it is a time, the run's own peak
// memory, the budgets that had no figure (none of their benchmarks ran, or
// none could measure), then "budgets: N of M met", every budget counted.
// Returns whether every budget was met.
bool judgeBudgets(const std::map<std::string, BenchResult>& results, double benchPeakMb, std::ostream& out);

}  // namespace vh
