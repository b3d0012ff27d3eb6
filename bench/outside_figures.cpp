/*
 * Reads figures from JSON text and adds them to the benchmark results under their own names,
 * replacing any of the same name. It has to run before the budgets are judged, as unmeasured
 * figures go in as skipped results that make their budgets missed.
 */
#include "bench/outside_figures.hpp"

#include <ostream>

#include <nlohmann/json.hpp>

namespace vh {

namespace {

void allUnmeasured(std::string_view family, std::string_view why, std::map<std::string, BenchResult>& results,
                   std::ostream& out) {
  out << "figures of " << family << " not measured: " << why << '\n';
  // The made-up name starts with the budget's prefix, so judging finds it and reports the row as
  // unmeasured.
  for (const std::string& prefix : budgetPrefixes(family)) results[prefix + "unmeasured"] = BenchResult{.skipped = true};
}

}  // namespace

void mergeOutsideFigures(std::string_view json, std::string_view family, std::map<std::string, BenchResult>& results,
                         std::ostream& out) {
  // With exceptions turned off, malformed or empty text gives a discarded value, which is not an
  // object and is caught below.
  const nlohmann::json figures = nlohmann::json::parse(json, nullptr, false);
  if (!figures.is_object()) return allUnmeasured(family, "no figures were written", results, out);
  for (const auto& [name, figure] : figures.items()) {
    BenchResult r;
    if (!figure.is_object() || figure.value("skipped", false)) {
      r.skipped = true;
      out << name << ": not measured: " << (figure.is_object() ? figure.value("reason", "no reason given") : "not a figure")
          << '\n';
    } else {
      const auto ms = figure.find("ms");
      if (ms != figure.end() && ms->is_number()) r.ms = ms->get<double>();
      const auto counters = figure.find("counters");
      if (counters != figure.end() && counters->is_object()) {
        for (const auto& [counter, value] : counters->items()) {
          // A counter that is not a number is left out, so a budget on it has no figure.
          if (value.is_number()) r.counters[counter] = value.get<double>();
        }
      }
      // Neither a time nor a counter: nothing to judge it by.
      r.skipped = ms == figure.end() && r.counters.empty();
      if (r.skipped) out << name << ": not measured: it has neither a time nor a counter\n";
    }
    results[name] = r;
  }
}

}  // namespace vh
