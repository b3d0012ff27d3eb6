#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

#include "bench/budgets.hpp"

namespace vh {

// Figures measured outside this binary (the browser's, bench/web/) joined to
// the results before the budgets are judged. The text is JSON: a map from
// benchmark name to {"ms": ...} and/or {"counters": {...}}, or
// {"skipped": true, "reason": "..."}. A skipped figure's reason is printed.
// Text that is not such a map (no file, a run that died) leaves every budget
// of the family (a name prefix such as "BM_Web/") not measured, with the
// reason printed, so it is never passed over silently.
void mergeOutsideFigures(std::string_view json, std::string_view family, std::map<std::string, BenchResult>& results,
                         std::ostream& out);

}  // namespace vh
