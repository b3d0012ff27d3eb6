/*
 * Holds the table of budgets and judges a finished run against it. For each row, judgeBudgets
 * scans the whole result map for names starting with the row's prefix, takes a time or a counter
 * from each through figureOf, and keeps the worst. It prints one line per row, with extra counters
 * from shownCounters where the row asks for them, then a summary. The table is constant and
 * nothing is kept between calls, so the outcome depends only on the results passed in.
 */
#include "bench/budgets.hpp"

#include <iomanip>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <vector>

namespace vh {

namespace {
// Serves both as the limit of several rows and as the divisor for the frame percentages
// judgeBudgets prints: a limit of 1 ms reads as 3.0000% of a frame.
constexpr double kFrameMs = 1000.0 / 30.0;

// With the frames over 33 ms: the spread of every frame's time, the longest
// stretch without a wait, the scene changes and the start-up.
constexpr const char* kTourTimes =
    "frame_worst_ms frame_p99_ms frame_mean_ms busy_worst_ms scene_change_worst_ms scene_change_mean_ms "
    "startup_to_second_picture_ms";

// Shared by several rows, each reading its own counter from the same result. If one counter is
// missing, only the rows that read it go unmeasured.
constexpr const char* kLighthouse = "BM_Web/lighthouse/";

// Rows are judged and printed in this order. The trailing slash in a prefix matters: "BM_StartUp/"
// leaves out "BM_StartUpInAWindow/xvfb", which "BM_StartUp" would take in. Rows may share a prefix
// as long as they read different counters. An at-least row has to fill in the shown field too,
// with nullptr if there is none, to reach the bound after it.
constexpr Budget kBudgets[] = {
    {"busiest game logic per frame", "BM_BusiestFrame/", nullptr, 0.1, "ms"},
    {"drawing a frame at 1024x600 (software)", "BM_DrawFrame/1024x600/", nullptr, 1.0, "ms"},
    {"every scene change, first picture included", "BM_SceneChange/", nullptr, kFrameMs, "ms"},
    {"start-up to the first main-menu picture", "BM_StartUp/", nullptr, 250.0, "ms"},
    {"slowest database statement", "BM_Statement/", nullptr, kFrameMs, "ms"},
    {"opening Load Game, first frame included, 100 or 100000 saved games", "BM_LoadGame/open/", nullptr, kFrameMs,
     "ms"},
    {"an idle Load Game frame and its fingerprint, 100 or 100000 saved games", "BM_LoadGame/idle_frame/", nullptr, 0.1,
     "ms"},
    {"Load Game scrolled to its last row and back, two frames", "BM_LoadGame/scroll_to_end_and_back/", nullptr,
     kFrameMs, "ms"},
    {"heap allocations in a steady frame", "BM_SteadyFrameAllocations/", "allocs_per_steady_frame", 0.0,
     "per frame"},
    {"idle title screen", "BM_IdleGame", "idle_core_percent", 0.5, "% of a core"},
    {"minimised window", "BM_IdleGame", "minimised_core_percent", 0.5, "% of a core"},
    {"peak resident memory of the game's own (libraries' pages apart)", "BM_IdleGame", "peak_own_MB", 120.0, "MB"},
    {"peak resident memory, every scene visited", "BM_EverySceneMemory/", "peak_resident_MB", 120.0, "MB"},
    {"memory kept for each new window size (OpenGL)", "BM_ResizeWindow/", "kept_MB_per_size", 0.1, "MB"},
    {"frames over 33 ms after the first, real game visiting every scene at 1280x800", "BM_RealTour/1280x800/",
     "frames_over_33ms", 0.0, "frames", kTourTimes},
    {"frames over 33 ms after the first, real game visiting every scene at 2560x1440", "BM_RealTour/2560x1440/",
     "frames_over_33ms", 0.0, "frames", kTourTimes},
    {"own memory after every scene, real game at 1280x800", "BM_RealTour/1280x800/", "own_MB_worst", 120.0, "MB"},
    {"own memory after every scene, real game at 2560x1440", "BM_RealTour/2560x1440/", "own_MB_worst", 120.0,
     "MB"},
    // The browser build, measured in headless Chromium (bench/web/web_bench.mjs).
    {"browser: first Main Menu picture, first visit, CPU 4x slower", "BM_Web/first_menu_frame/", nullptr, 1500.0,
     "ms"},
    {"browser: frame work in the busiest boss fight, 99th percentile", "BM_Web/boss_frame_work/", "p99_ms", 16.7,
     "ms"},
    {"browser: frame work in the busiest boss fight, CPU 4x slower, 99th percentile", "BM_Web/boss_frame_work_cpu4x/",
     "p99_ms", 16.7, "ms"},
    {"browser: longest task after the first picture, CPU 4x slower", "BM_Web/after_first_picture/",
     "longest_task_ms", 50.0, "ms"},
    {"browser: total blocking time after the first picture, CPU 4x slower", "BM_Web/after_first_picture/",
     "total_blocking_ms", 200.0, "ms"},
    {"browser: a tap's wait for the page after the first picture, CPU 4x slower", "BM_Web/after_first_picture/",
     "tap_wait_worst_ms", 50.0, "ms"},
    {"browser: first visit's transfer, compressed", "BM_Web/first_visit_transfer/", "transfer_MB", 0.6, "MB"},
    {"browser: memory growth over arcade play, a fifth of the run to its end, after GC",
     "BM_Web/arcade_memory_growth/", "growth_MB", 2.0, "MB"},
    // The first visit as Lighthouse's phone sees it (bench/web/lighthouse_run.mjs): slow 4G, CPU 4x slower.
    {"browser, Lighthouse phone: first contentful paint", kLighthouse, "first_contentful_paint_ms", 1000.0, "ms"},
    {"browser, Lighthouse phone: the live main menu's first picture, all its art", kLighthouse, "live_menu_ms",
     4000.0, "ms", "first_picture_ms transfer_before_picture_MB"},
    {"browser, Lighthouse phone: total blocking time", kLighthouse, "total_blocking_time_ms", 200.0, "ms"},
    {"browser, Lighthouse phone: longest task after the first picture", kLighthouse, "longest_task_after_picture_ms",
     50.0, "ms", "long_tasks_after_picture"},
    {"browser, Lighthouse phone: accessibility score", kLighthouse, "accessibility", 0.95, "of 1", nullptr,
     Bound::AtLeast},
};

std::optional<double> figureOf(const BenchResult& r, const Budget& b) {
  if (b.counter == nullptr) return r.ms;
  // A counter that was not reported must stay distinct from zero, because zero meets a budget such
  // as the steady frame's allocations.
  const auto it = r.counters.find(b.counter);
  if (it == r.counters.end()) return std::nullopt;
  return it->second;
}

// "name value, name value" for the counters named, those the result has.
std::string shownCounters(const BenchResult& r, std::string_view names) {
  std::ostringstream out;
  // A stream of its own keeps these two decimals from changing the four that judgeBudgets set on
  // its output.
  out << std::fixed << std::setprecision(2);
  const char* sep = "";
  while (!names.empty()) {
    const std::size_t space = names.find(' ');
    // The map is keyed by std::string and its find takes no string_view, hence the copy. With no
    // space left, substr stops at the end and gives the last name.
    const std::string name(names.substr(0, space));
    // The last name needs its own case: npos + 1 wraps to 0, so the same name would be cut off
    // again and the loop would not end.
    names = space == std::string_view::npos ? std::string_view() : names.substr(space + 1);
    const auto it = r.counters.find(name);
    if (it == r.counters.end()) continue;
    out << sep << name << ' ' << it->second;
    // Set only after something was printed, so a skipped first name leaves no stray comma.
    sep = ", ";
  }
  return out.str();
}

}  // namespace

// The span stays valid for the whole program, as the table has static storage.
std::span<const Budget> budgets() { return kBudgets; }
std::vector<std::string> budgetPrefixes(std::string_view family) {
  // Repeats are kept: a prefix comes back once for each row using it, so
  // "BM_Web/after_first_picture/" appears three times for the family "BM_Web/".
  std::vector<std::string> prefixes;
  for (const Budget& b : kBudgets) {
    if (std::string_view(b.prefix).starts_with(family)) prefixes.emplace_back(b.prefix);
  }
  return prefixes;
}

bool judgeBudgets(const std::map<std::string, BenchResult>& results, double benchPeakMb, std::ostream& out) {
  int met = 0, total = 0;
  std::vector<const char*> noFigure;
  // The format stays on the caller's stream after the return. The met and total counts are
  // integers and print without decimals.
  out << std::fixed << std::setprecision(4);
  for (const Budget& b : kBudgets) {
    // One matching result without a figure is enough to miss the budget, even if the others kept
    // to it.
    bool unmeasured = false;
    std::optional<double> worst;
    std::string worstName;
    const BenchResult* worstResult = nullptr;
    for (const auto& [name, r] : results) {
      if (name.rfind(b.prefix, 0) != 0) continue;
      // A skipped result's time and counters are ignored, whatever they hold.
      const std::optional<double> figure = r.skipped ? std::nullopt : figureOf(r, b);
      if (!figure) {
        unmeasured = true;
        continue;
      }
      // The comparison is strict, so on a tie the name that sorts first is reported. The pointer
      // into the map holds because the map is not changed here.
      if (!worst || b.worse(*figure, *worst)) worst = figure, worstName = name, worstResult = &r;
    }
    ++total;
    // Filtered out, failed or unable to measure: a budget without a figure is not met.
    if (!worst) noFigure.push_back(b.what);
    // The test of worst comes before it is dereferenced; with no figure at all the budget is
    // missed.
    const bool ok = !unmeasured && worst && b.keeps(*worst);
    met += ok ? 1 : 0;
    // Both words are padded to seven characters so the budget names line up.
    out << (ok ? "met    " : "MISSED ") << b.what << ": ";
    if (!worst) {
      out << "not measured";
    } else {
      out << *worst << ' ' << b.unit << " (" << worstName << ")";
    }
    // Without any figure the line already says "not measured", so this is added only beside a real
    // one.
    if (unmeasured && worst) out << ", some not measured";
    if (b.shown != nullptr && worstResult != nullptr) {
      const std::string shown = shownCounters(*worstResult, b.shown);
      if (!shown.empty()) out << " [" << shown << "]";
    }
    out << ", budget " << (b.bound == Bound::AtLeast ? "at least " : "") << b.limit << ' ' << b.unit;
    // Only rows judged by time per iteration get the ratio; a counter in ms does not. A 250 ms
    // limit prints as 750.0000% of a frame.
    if (b.counter == nullptr) {
      out << " = " << 100.0 * b.limit / kFrameMs << "% of a frame";
      if (worst) out << "; figure is " << 100.0 * *worst / kFrameMs << "% of a frame";
    }
    out << '\n';
  }
  // Not a budget: the benchmarks draw at large sizes and keep many games.
  out << "(peak resident memory of this benchmark run: " << benchPeakMb << " MB)\n";
  // Names only the budgets with no figure at all. One that was measured in part is missed above
  // but not listed here.
  if (!noFigure.empty()) {
    out << "no figure for " << noFigure.size() << " budget" << (noFigure.size() == 1 ? "" : "s") << ":";
    const char* sep = " ";
    for (const char* what : noFigure) out << sep << what, sep = "; ";
    out << '\n';
  }
  out << "budgets: " << met << " of " << total << " met\n";
  return met == total;
}

}  // namespace vh
