// The real game in a window (the private X servers ./bench.sh runs, one of
// each size), its sound device open, on a database of a player's
// size: vardelhold-real-tour visits every scene in a child process and
// reports every frame's time, each scene change, the start-up and its own
// memory after each scene (bench/real_tour.hpp).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_common.hpp"
#include "bench/game_process.hpp"
#include "data/game_database.hpp"

namespace vh {
namespace {

// kSavedGames is also checked against the number the tour reports, so a tour that ran over some
// other database is rejected.
constexpr int kSavedGames = 100, kScoresPerTable = 100;

// size() gives text such as "1280x800". It names the display variable and the benchmark, and must
// match the tour's "window" line letter for letter.
struct TourScreen {
  int width, height;
  std::string size() const { return std::to_string(width) + "x" + std::to_string(height); }
};
constexpr TourScreen kScreens[] = {{1280, 800}, {2560, 1440}};

// The X display whose screen has that size: VARDELHOLD_DISPLAY_<size> where
// ./bench.sh started one, else DISPLAY (the tour checks the size it got).
std::string displayOf(const TourScreen& screen) {
  // For the first screen this reads VARDELHOLD_DISPLAY_1280x800; a variable that is set but empty
  // counts as not set.
  const char* own = std::getenv(("VARDELHOLD_DISPLAY_" + screen.size()).c_str());
  return own != nullptr && *own != '\0' ? own : std::getenv("DISPLAY");
}

// 100 saved games and 100 scores in each high-score table, made with the
// game's own statements where the game will look for them.
bool fillDatabase(const std::filesystem::path& dataHome) {
  const std::filesystem::path storage = dataHome / "Vardelhold" / "Vardelhold";
  std::error_code ec;
  // Folders that already exist are no error, and a failure comes back in ec instead of being
  // thrown.
  std::filesystem::create_directories(storage, ec);
  if (ec) return false;
  DebugLog log;
  GameDatabase db(log, storage);
  db.ensureOpen();
  // ok carries the first failure through both loops, which stop at once, so true means that every
  // row went in.
  bool ok = db.isOpen();
  for (int i = 0; ok && i < kSavedGames; ++i) {
    ok = db.insertSavedGame("Ana" + std::to_string(i), i % 2 == 0 ? "officer1" : "officer2", "china");
  }
  for (int i = 0; ok && i < kScoresPerTable; ++i) {
    // Story scores run from 0 to 9900 and Arcade scores from 0 to 14850. A failed Story write
    // skips the Arcade one.
    ok = db.recordScore(ScoreTable::Story, "Ana" + std::to_string(i), 100 * i) &&
         db.recordScore(ScoreTable::Arcade, "Ana" + std::to_string(i), 150 * i);
  }
  return ok;
}

std::string lastLinesOf(const std::filesystem::path& file, std::size_t count) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string out;
  // With 10 lines and a count of 4 this starts at line index 6. With fewer lines than count it
  // starts at 0, as the unsigned subtraction would wrap round. A file that cannot be read gives an
  // empty string.
  for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) {
    out += lines[i] + " | ";
  }
  return out;
}

// Runs the tour as a child, gathers its output as key and value lines, and sets counters only
// after the exit status, window size, renderer, scene count and saved games have all been checked.
void realTour(benchmark::State& state, TourScreen screen, const std::string& renderer) {
  if (!haveDisplay()) {
    state.SkipWithError("no X display: run ./bench.sh, which starts Xvfb");
    return;
  }
  // ctest's check of the benchmarks only asks whether the tour runs.
  const bool quick = std::getenv("VARDELHOLD_QUICK_TOUR") != nullptr;
  for (auto _ : state) {
    // The folder is made anew for each iteration. It also holds the tour's log, which therefore
    // has to be read before the iteration ends.
    BenchFolder dir;
    if (!fillDatabase(dir.path())) {
      state.SkipWithError("could not make the database");
      return;
    }
    const std::filesystem::path errors = dir.path() / "tour.log";
    int output = -1;
    // Taken after the database is filled, so the start-up figure does not include that work.
    const auto start = BenchClock::now();
    const pid_t pid = startGame(binaryBeside("vardelhold-real-tour"), dir.path(),
                                quick ? std::vector<std::string>{"--quick"} : std::vector<std::string>{}, true,
                                {"DISPLAY=" + displayOf(screen), "SDL_RENDER_DRIVER=" + renderer},
                                &output, errors);
    if (pid < 0) {
      state.SkipWithError("the tour did not start");
      return;
    }
    FILE* in = fdopen(output, "r");
    double startUpMs = -1;
    std::map<std::string, std::string> report;
    char line[1024];
    // Reads until the tour closes its output, and only then waits for its end; waiting first could
    // leave the child blocked on output nobody reads.
    while (in != nullptr && std::fgets(line, sizeof line, in) != nullptr) {
      std::string text(line);
      while (!text.empty() && text.back() == '\n') text.pop_back();
      // This moment is timed here, not by the tour, so it includes launching the process. The tour
      // has to flush the line at once for the figure to hold.
      if (text == "second picture") {
        startUpMs = 1000.0 * secondsSince(start);
        continue;
      }
      // Splits at the first space only, so "frames 5000" gives the key frames with 5000, and a
      // value may hold spaces itself. A line without a space becomes a key with an empty value.
      const std::size_t space = text.find(' ');
      report[text.substr(0, space)] = space == std::string::npos ? "" : text.substr(space + 1);
    }
    if (in != nullptr) fclose(in);
    const int status = waitFor(pid);
    state.SetIterationTime(secondsSince(start));
    const std::string size = screen.size();
    // A report without this key is treated as a failed tour even when the exit status is 0.
    if (status != 0 || !report.contains("frames_over_33ms")) {
      state.SkipWithError(("the tour failed: " + lastLinesOf(errors, 4)).c_str());
      return;
    }
    // Figures from another renderer or size would otherwise be filed under this benchmark's name.
    if (report["window"] != size || report["renderer"] != renderer) {
      state.SkipWithError(("the tour drew with " + report["renderer"] + " at " + report["window"] + ", not " +
                           renderer + " at " + size + ": ./bench.sh starts an X server of each size")
                              .c_str());
      return;
    }
    // The scene count is fixed here and holds for the quick tour too, so it must change together
    // with the scenes the tour visits.
    if (report["scenes_visited"] != "33" || report["saved_games"] != std::to_string(kSavedGames)) {
      state.SkipWithError(("the tour visited " + report["scenes_visited"] + " scenes over " +
                           report["saved_games"] + " saved games")
                              .c_str());
      return;
    }
    for (const char* key : {"frames", "frame_worst_ms", "frame_p99_ms", "frame_mean_ms", "busy_worst_ms",
                            "frames_over_33ms", "scene_changes", "scene_change_worst_ms", "scene_change_mean_ms",
                            "scene_shown_worst_ms", "scene_shown_mean_ms",
                            "first_to_second_picture_ms", "own_MB_worst"}) {
      // A key that the report lacks reads as an empty string and so becomes 0.
      state.counters[key] = std::strtod(report[key].c_str(), nullptr);
    }
    // Stays at -1 when the "second picture" line never came.
    state.counters["startup_to_second_picture_ms"] = startUpMs;
    std::string label = "over 33 ms in:" + (report["over_33ms_in"].empty() ? " none" : report["over_33ms_in"]);
    if (!report["over_33ms_parts"].empty()) label += " (" + report["over_33ms_parts"] + ")";
    label += "; slowest change to " + report["slowest_change_to"];
    label += "; most memory after " + report["own_MB_worst_after"];
    state.SetLabel(label);
  }
}

[[maybe_unused]] const bool registered = [] {
  for (const TourScreen& screen : kScreens) {
    for (const char* renderer : {"software", "opengl"}) {
      const std::string name = "BM_RealTour/" + screen.size() + "/" + renderer;
      // Both captures outlive the loop: screen is copied, and renderer points to a string literal.
      benchmark::RegisterBenchmark(name.c_str(), [screen, renderer](benchmark::State& s) { realTour(s, screen, renderer); })
          ->UseManualTime()
          ->Iterations(1)
          ->Unit(benchmark::kSecond);
    }
  }
  return true;
}();

}  // namespace
}  // namespace vh
