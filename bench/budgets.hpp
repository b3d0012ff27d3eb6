#pragma once

#include <iosfwd>
#include <map>
#include <string>

namespace vh {

// Prints each budget with its figure and ratio of the 33.3 ms frame, then
// "budgets: N of M met". Returns whether all were met.
bool judgeBudgets(const std::map<std::string, double>& msByBenchmark, double peakMb, std::ostream& out);

}  // namespace vh
