#include "bench/budgets.hpp"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <vector>

namespace vh {

namespace {
constexpr double kFrameMs = 1000.0 / 30.0;

struct Budget {
  const char* what;
  const char* prefix;  // benchmarks whose name starts with this; the worst one counts
  double limitMs;
};

constexpr Budget kBudgets[] = {
    {"busiest game logic per frame", "BM_GameFrame/", 0.1},
    {"drawing a frame at 1024x600 (software)", "BM_DrawFrame/1024", 1.0},
    {"every scene change within one frame", "BM_SceneChange/", kFrameMs},
    {"start-up to the first main-menu frame", "BM_StartUp", 250.0},
    {"slowest database statement", "BM_Statement/", kFrameMs},
};
constexpr double kPeakMemoryMb = 120.0;
}  // namespace

bool judgeBudgets(const std::map<std::string, double>& ms, double peakMb, std::ostream& out) {
  int met = 0, total = 0;
  out << std::fixed << std::setprecision(4);
  for (const Budget& b : kBudgets) {
    double worst = -1;
    std::string worstName;
    for (const auto& [name, value] : ms) {
      if (name.rfind(b.prefix, 0) == 0 && value > worst) {
        worst = value;
        worstName = name;
      }
    }
    if (worst < 0) continue;  // that benchmark was filtered out
    ++total;
    const bool ok = worst <= b.limitMs;
    met += ok ? 1 : 0;
    out << (ok ? "met    " : "MISSED ") << b.what << ": " << worst << " ms (" << worstName << "), budget "
        << b.limitMs << " ms = " << 100.0 * b.limitMs / kFrameMs << "% of a frame; figure is "
        << 100.0 * worst / kFrameMs << "% of a frame\n";
  }
  ++total;
  const bool memoryOk = peakMb <= kPeakMemoryMb;
  met += memoryOk ? 1 : 0;
  out << (memoryOk ? "met    " : "MISSED ") << "peak resident memory: " << peakMb << " MB, budget " << kPeakMemoryMb
      << " MB\n";
  out << "budgets: " << met << " of " << total << " met\n";
  return met == total;
}

}  // namespace vh
