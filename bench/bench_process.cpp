// The real game as a process: start-up to its first picture, and what an
// idle title screen and a minimised window cost. The window figures need an X
// display (./bench.sh starts Xvfb); without one they are not taken.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_common.hpp"
#include "bench/game_process.hpp"

namespace vh {
namespace {

std::filesystem::path gameBinary() { return binaryBeside("vardelhold"); }

// The game with its data in a folder of its own and no sound heard.
pid_t startGame(const std::filesystem::path& dataHome, const std::vector<std::string>& args, bool window,
                const std::vector<std::string>& extraEnv = {}, const std::filesystem::path& logFile = {}) {
  return vh::startGame(gameBinary(), dataHome, args, window, extraEnv, nullptr, logFile);
}

// CPU time the process has used so far, in seconds.
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A memory figure of the process from /proc/<pid>/status ("VmHWM:", the peak
// resident size; "RssAnon:", its own memory as against library files), in MB.
double statusMb(pid_t pid, std::string_view field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024.0;
  }
  return -1;
}

// Waits, noting the most memory of its own the process holds meanwhile.
void watch(pid_t pid, double seconds, double& mostOwnMb) {
  const auto until = BenchClock::now() + std::chrono::duration<double>(seconds);
  while (BenchClock::now() < until) {
    mostOwnMb = std::max(mostOwnMb, statusMb(pid, "RssAnon:"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Waits, noting the most memory of its own the process holds meanwhile,
// until its log holds every one of these lines; false if it ended or a
// minute went by first.
bool waitForLog(pid_t pid, const std::filesystem::path& log, const std::vector<std::string>& lines,
                double& mostOwnMb) {
  const auto until = BenchClock::now() + std::chrono::minutes(1);
  while (BenchClock::now() < until) {
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (std::all_of(lines.begin(), lines.end(), [&text](const std::string& l) { return text.find(l) != std::string::npos; })) {
      return true;
    }
    if (kill(pid, 0) != 0) return false;
    watch(pid, 0.1, mostOwnMb);
  }
  return false;
}

// Unmaps the process's windows, as minimising does; false when none was found.
bool hideWindowsOf(pid_t pid) {
  const std::string search = "xdotool search --pid " + std::to_string(pid) + " 2>/dev/null";
  FILE* out = popen(search.c_str(), "r");
  if (out == nullptr) return false;
  std::vector<std::string> windows;
  char line[64];
  while (std::fgets(line, sizeof line, out) != nullptr) {
    std::string id(line);
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    if (!id.empty() && id.find_first_not_of("0123456789") == std::string::npos) windows.push_back(id);
  }
  pclose(out);
  for (const std::string& w : windows) {
    if (std::system(("xdotool windowunmap " + w + " >/dev/null 2>&1").c_str()) != 0) return false;
  }
  return !windows.empty();
}

// The share of one core the process uses over the next few seconds.
double coreShare(pid_t pid, double seconds, double& mostOwnMb) {
  const double before = cpuSeconds(pid);
  const auto start = BenchClock::now();
  watch(pid, seconds, mostOwnMb);
  return 100.0 * (cpuSeconds(pid) - before) / secondsSince(start);
}

// From the process's start to its first picture shown and its end. Off screen
// the figure is the game's own work; in a window on the bare X server it also
// holds SDL waiting for a window manager that is not there.
void startUp(benchmark::State& state, bool window) {
  if (window && !haveDisplay()) {
    state.SkipWithError("no X display: run ./bench.sh, which starts Xvfb");
    return;
  }
  BenchFolder dir;
  for (auto _ : state) {
    const auto start = BenchClock::now();
    const pid_t pid = startGame(dir.path(), {"--quit-after-first-frame"}, window);
    if (pid < 0 || waitFor(pid) != 0) {
      state.SkipWithError("the game did not start");
      return;
    }
    state.SetIterationTime(secondsSince(start));
  }
}

// The title screen left alone, then the window hidden as when minimised.
// The idle time starts once the game's log says its start-up work is done:
// the tunes made, the pictures made ahead, the sky's one crossing over (by
// then the titles have long slid in).
void idle(benchmark::State& state) {
  constexpr double kMeasureSeconds = 10;
  if (!haveDisplay()) {
    state.SkipWithError("no X display: run ./bench.sh, which starts Xvfb");
    return;
  }
  BenchFolder dir;
  const std::filesystem::path log = dir.path() / "game.log";
  for (auto _ : state) {
    const pid_t pid = startGame(dir.path(), {}, true, {}, log);
    if (pid < 0) {
      state.SkipWithError("the game did not start");
      return;
    }
    double mostOwn = 0;
    const auto started = BenchClock::now();
    if (!waitForLog(pid, log, {"tunes made", "pictures made ahead", "the sky has crossed"}, mostOwn)) {
      kill(pid, SIGTERM);
      waitFor(pid);
      state.SkipWithError("the game's log never said its start-up work was done");
      return;
    }
    const double settled = secondsSince(started);
    const double shown = coreShare(pid, kMeasureSeconds, mostOwn);
    const bool hidden = hideWindowsOf(pid);
    watch(pid, 1, mostOwn);
    const double minimised = hidden ? coreShare(pid, kMeasureSeconds, mostOwn) : -1;
    const double peak = statusMb(pid, "VmHWM:");
    kill(pid, SIGTERM);
    waitFor(pid);
    if (!hidden) {
      state.SkipWithError("xdotool could not hide the window");
      return;
    }
    state.SetIterationTime(2 * kMeasureSeconds);
    state.counters["idle_core_percent"] = shown;
    state.counters["minimised_core_percent"] = minimised;
    state.counters["peak_resident_MB"] = peak;  // with the libraries' pages
    state.counters["peak_own_MB"] = mostOwn;
    state.counters["settled_s"] = settled;  // from the start to the idle time
  }
}

// The game's window, by its process and title; empty when there is none.
std::string windowOf(pid_t pid) {
  const std::string search = "xdotool search --all --pid " + std::to_string(pid) + " --name '^Vardelhold$' 2>/dev/null";
  FILE* out = popen(search.c_str(), "r");
  if (out == nullptr) return {};
  std::string id;
  char line[64];
  while (std::fgets(line, sizeof line, out) != nullptr) {
    std::string found(line);
    while (!found.empty() && (found.back() == '\n' || found.back() == ' ')) found.pop_back();
    if (!found.empty() && found.find_first_not_of("0123456789") == std::string::npos) id = found;
  }
  pclose(out);
  return id;
}

// The window resized to one new size after another with SDL's OpenGL renderer
// (Mesa's software one on Xvfb), as a player dragging its edge does: the
// memory of its own the game keeps for each new size, after a first round of
// sizes has let the caches and the drivers settle.
void resizeWindow(benchmark::State& state) {
  constexpr int kSettleSizes = 50, kMeasuredSizes = 150;
  if (!haveDisplay()) {
    state.SkipWithError("no X display: run ./bench.sh, which starts Xvfb");
    return;
  }
  BenchFolder dir;
  for (auto _ : state) {
    const pid_t pid = startGame(dir.path(), {}, true, {"SDL_RENDER_DRIVER=opengl"});
    if (pid < 0) {
      state.SkipWithError("the game did not start");
      return;
    }
    double unused = 0;
    watch(pid, 4, unused);  // the first picture and the art made ahead
    const std::string window = windowOf(pid);
    double before = 0;
    bool resized = !window.empty();
    for (int i = 0; resized && i < kSettleSizes + kMeasuredSizes; ++i) {
      // Sizes that do not repeat, from a small window to the whole screen.
      const int w = 600 + (i * 7) % 640, h = 400 + (i * 3) % 380;
      const std::string command =
          "xdotool windowsize " + window + " " + std::to_string(w) + " " + std::to_string(h) + " >/dev/null 2>&1";
      resized = std::system(command.c_str()) == 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(80));  // drawn at the new size
      if (i + 1 == kSettleSizes) {
        watch(pid, 1, unused);
        before = statusMb(pid, "RssAnon:");
      }
    }
    watch(pid, 1, unused);
    const double after = statusMb(pid, "RssAnon:");
    kill(pid, SIGTERM);
    waitFor(pid);
    if (!resized) {
      state.SkipWithError("xdotool could not resize the window");
      return;
    }
    state.SetIterationTime(1);
    state.counters["kept_MB_per_size"] = std::max(0.0, after - before) / kMeasuredSizes;
    state.counters["own_MB_after"] = after;
  }
}

// Every scene visited and drawn in a window's size with the art made ahead,
// in a process of its own, so nothing else the benchmarks did counts; it
// reports its own peak on its last lines.
void everySceneMemory(benchmark::State& state) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  for (auto _ : state) {
    const std::string command =
        "'" + self + "' --benchmark_filter=^BM_TextureCache/1280x800 --benchmark_color=false 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) {
      state.SkipWithError("the scene visit did not run");
      return;
    }
    double peak = -1;
    char line[512];
    const std::string_view mark = "(peak resident memory of this benchmark run: ";
    while (std::fgets(line, sizeof line, out) != nullptr) {
      const std::string_view text(line);
      const std::size_t at = text.find(mark);
      if (at != std::string_view::npos) peak = std::stod(std::string(text.substr(at + mark.size())));
    }
    if (pclose(out) == -1 || peak < 0) {
      state.SkipWithError("the scene visit did not report its memory");
      return;
    }
    state.counters["peak_resident_MB"] = peak;
  }
}

[[maybe_unused]] const bool registered = [] {
  benchmark::RegisterBenchmark("BM_EverySceneMemory/1280x800", everySceneMemory)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_StartUp/offscreen", [](benchmark::State& s) { startUp(s, false); })
      ->UseManualTime()
      ->Iterations(5)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_StartUpInAWindow/xvfb", [](benchmark::State& s) { startUp(s, true); })
      ->UseManualTime()
      ->Iterations(3)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_IdleGame", idle)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("BM_ResizeWindow/opengl", resizeWindow)
      ->UseManualTime()
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  return true;
}();

}  // namespace
}  // namespace vh
