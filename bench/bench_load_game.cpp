// The saved-games screen over few and very many saved games: opening it and
// its idle frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "bench/alloc_count.hpp"
#include "bench/bench_common.hpp"
#include "tools/scenario/saved_games_fill.hpp"
#include "tools/headless/headless_game.hpp"

namespace vh {
namespace {

// The game on the Select Game screen over that many saved games.
class SavedGamesGame {
 public:
  explicit SavedGamesGame(std::int64_t games) : ok_(fillSavedGames(dir_.path(), games)), driver_(dir_.path()) {
    driver_.start();
    driver_.game().changeScene("Select Game");
    driver_.frames(1);
  }
  bool ok() const { return ok_; }
  HeadlessGame& driver() { return driver_; }
  // Load Game open and its first frame run: where the idle and scroll figures start.
  HeadlessGame& onLoadGame() {
    driver_.game().changeScene("Load Game");
    driver_.frames(1);
    return driver_;
  }

 private:
  BenchFolder dir_;
  bool ok_;
  HeadlessGame driver_;
};

// From the press of Load Game to the first frame's end, as the real
// runtime has it: the change of scene, the frame, and the display list's
// fingerprint that decides whether to draw (the drawing itself is the same
// over any number of games: BM_SceneChange/Load Game).
void openLoadGame(benchmark::State& state, std::int64_t games) {
  SavedGamesGame g(games);
  if (!g.ok()) {
    state.SkipWithError("could not make the saved games");
    return;
  }
  HeadlessGame& d = g.driver();
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = allocationsSoFar();
    d.game().changeScene("Load Game");
    d.frames(1);
    benchmark::DoNotOptimize(d.platform().display.signature());
    allocations += allocationsSoFar() - before;
    state.PauseTiming();
    d.game().changeScene("Select Game");
    d.frames(1);
    state.ResumeTiming();
  }
  d.game().changeScene("Load Game");
  state.counters["objects"] = static_cast<double>(d.platform().display.size());
  state.counters["allocs_per_open"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}

// A frame on the open screen with nothing happening, and the fingerprint
// the runtime takes after it.
void idleLoadGame(benchmark::State& state, std::int64_t games) {
  SavedGamesGame g(games);
  if (!g.ok()) {
    state.SkipWithError("could not make the saved games");
    return;
  }
  HeadlessGame& d = g.onLoadGame();
  for (auto _ : state) {
    d.frames(1);
    benchmark::DoNotOptimize(d.platform().display.signature());
  }
  state.counters["objects"] = static_cast<double>(d.platform().display.size());
}

// The thumb dragged from the top to the bottom of the track, which shows the
// last rows (read from the far end of the table), then back to the first.
void scrollLoadGame(benchmark::State& state, std::int64_t games) {
  SavedGamesGame g(games);
  if (!g.ok()) {
    state.SkipWithError("could not make the saved games");
    return;
  }
  HeadlessGame& d = g.onLoadGame();
  const std::string last = "row#" + std::to_string(games);
  for (auto _ : state) {
    for (double y : {1000.0, -1000.0}) {
      const DisplayObject* thumb = d.find("grid_thumb");
      if (thumb == nullptr) {
        state.SkipWithError("no scroll bar");
        return;
      }
      d.drag(*thumb, thumb->x, thumb->y + y);
      d.frames(1);
      benchmark::DoNotOptimize(d.platform().display.signature());
    }
  }
  const DisplayObject* shown = d.find(last);
  if (shown == nullptr || shown->visible) state.SkipWithError("the scroll did not come back to the first rows");
}

[[maybe_unused]] const bool registered = [] {
  for (const std::int64_t games : {std::int64_t{100}, std::int64_t{100000}}) {
    const std::string n = std::to_string(games);
    benchmark::RegisterBenchmark(("BM_LoadGame/open/" + n).c_str(),
                                 [games](benchmark::State& s) { openLoadGame(s, games); })
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_LoadGame/idle_frame/" + n).c_str(),
                                 [games](benchmark::State& s) { idleLoadGame(s, games); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_LoadGame/scroll_to_end_and_back/" + n).c_str(),
                                 [games](benchmark::State& s) { scrollLoadGame(s, games); })
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace vh
