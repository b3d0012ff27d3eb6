// The game's benchmarks and their budgets. Run by ./bench.sh; the last line
// says how many budgets were met.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "bench/budgets.hpp"
#include "bench/outside_figures.hpp"

namespace {

// Keeps every result so the budgets can be judged after the run.
class BudgetReporter : public benchmark::ConsoleReporter {
 public:
  // Coloured only on a terminal: a log or a pipe gets plain lines, the
  // budget lines each at the start of its own.
  BudgetReporter() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      vh::BenchResult& result = results[r.benchmark_name()];
      result.skipped = r.error_occurred;
      result.ms = r.GetAdjustedRealTime() * msPerUnit(r.time_unit);
      for (const auto& [name, counter] : r.counters) result.counters[name] = counter.value;
    }
  }
  std::map<std::string, vh::BenchResult> results;

 private:
  static double msPerUnit(benchmark::TimeUnit u) {
    switch (u) {
      case benchmark::kNanosecond: return 1e-6;
      case benchmark::kMicrosecond: return 1e-3;
      case benchmark::kMillisecond: return 1.0;
      default: return 1000.0;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  // --figures FILE: the browser's figures (bench/web/web_bench.mjs), judged with ours.
  std::optional<std::string> figuresFile;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) != "--figures" || i + 1 >= argc) continue;
    figuresFile = argv[i + 1];
    std::copy(argv + i + 2, argv + argc, argv + i);
    argc -= 2;
    break;
  }
  benchmark::Initialize(&argc, argv);
  BudgetReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (figuresFile) {
    std::ifstream in(*figuresFile);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    vh::mergeOutsideFigures(text, "BM_Web/", reporter.results, std::cout);
  }
  // The peak of this process's own memory map (getrusage would also count
  // the parent's pages the process held before its exec).
  double peakMb = -1;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) peakMb = std::stod(line.substr(6)) / 1024.0;
  }
  return vh::judgeBudgets(reporter.results, peakMb, std::cout) ? 0 : 1;
}
