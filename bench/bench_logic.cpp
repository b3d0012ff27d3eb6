// Game logic per frame, heap allocations and database statements.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arcade/arcade_picks.hpp"
#include "bench/alloc_count.hpp"
#include "bench/bench_common.hpp"
#include "bench/busy_game.hpp"

namespace vh {
namespace {

// The logic of a frame when the game is at its busiest: each iteration plays
// the whole game busily and times every frame; the figure is the mean of the
// frames with the most to look after.
void busiestFrame(benchmark::State& state, std::string_view scene) {
  BenchFolder dir;
  BusyGame game(scene, dir.path());
  // A frame is kept with its load because the highest load is known only once the whole play is
  // over.
  struct Frame {
    std::size_t load;
    double seconds;
  };
  std::vector<Frame> frames;
  // frames.clear() keeps this capacity, so later plays reuse the same storage.
  frames.reserve(4000);
  std::size_t busiest = 0;
  double wholePlay = 0;
  std::size_t framesPlayed = 0;
  for (auto _ : state) {
    game.restart();
    frames.clear();
    // prepare() ends the play by returning false. The load is read before the clock starts, so the
    // time covers run() alone.
    while (game.prepare()) {
      const std::size_t load = game.load();
      const auto start = BenchClock::now();
      game.run();
      frames.push_back({load, secondsSince(start)});
    }
    // Starts again for each play, so the "things" counter holds the load of the last play only.
    busiest = 0;
    for (const Frame& f : frames) busiest = std::max(busiest, f.load);
    double sum = 0;
    int count = 0;
    // Frames with loads 3, 5 and 5 that took 10, 20 and 30 us give busiest 5, sum 50 us and count
    // 2, so the play's figure is 25 us, while wholePlay grows by all 60 us.
    for (const Frame& f : frames) {
      wholePlay += f.seconds;
      if (f.load == busiest) sum += f.seconds, ++count;
    }
    framesPlayed += frames.size();
    // The benchmark is registered with UseManualTime, so this mean is the time reported, not the
    // length of the play. A play without frames gives 0 instead of a division by zero.
    state.SetIterationTime(count == 0 ? 0 : sum / count);
  }
  state.counters["things"] = static_cast<double>(busiest);
  state.counters["mean_frame_us"] = framesPlayed == 0 ? 0 : 1e6 * wholePlay / static_cast<double>(framesPlayed);
}

// Heap allocations in the steady frames of a busy game: those in which
// nothing comes on or leaves the screen and no text changes. The first
// second is left out, while the game's lists grow to their working size.
void steadyAllocations(benchmark::State& state, std::string_view scene) {
  constexpr int kWarmUpFrames = 30;
  BenchFolder dir;
  BusyGame game(scene, dir.path());
  std::vector<std::pair<ObjectId, std::string>> before, after;
  // Notes the id and text of every display object in the list's order. An object added, removed,
  // reordered or given new text makes two looks differ; one that only moves does not.
  const auto look = [&game](std::vector<std::pair<ObjectId, std::string>>& out) {
    out.clear();
    for (const DisplayObject* o : game.driver().platform().display.objects()) {
      out.emplace_back(o->id, o->text);
    }
  };
  std::uint64_t allocations = 0, steadyFrames = 0, allocatingFrames = 0;
  for (auto _ : state) {
    game.restart();
    for (int frame = 0; game.prepare(); ++frame) {
      look(before);
      // The allocation count is read right around run(), so the strings that look() copies stay
      // out of it.
      const std::uint64_t made = allocationsSoFar();
      game.run();
      const std::uint64_t n = allocationsSoFar() - made;
      look(after);
      // frame starts at 0 in every play, so each restart gets its own warm-up.
      if (frame < kWarmUpFrames || before != after) continue;
      ++steadyFrames;
      allocations += n;
      // Counts frames, not allocations: one frame making ten allocations adds 1 here, ten frames
      // making one each add 10, though both add 10 to the total.
      allocatingFrames += n > 0 ? 1 : 0;
    }
  }
  state.counters["allocs_per_steady_frame"] =
      steadyFrames == 0 ? 0 : static_cast<double>(allocations) / static_cast<double>(steadyFrames);
  state.counters["steady_frames"] = static_cast<double>(steadyFrames);
  state.counters["allocating_steady_frames"] = static_cast<double>(allocatingFrames);
}

// One database statement, as the game runs it, on tables with some rows.
template <typename Run>
void statement(benchmark::State& state, Run run) {
  // The folder and its database serve all iterations, so each run(db) meets whatever the earlier
  // ones left behind. Only the loop at the end is timed.
  BenchFolder dir;
  HeadlessGame d(dir.path());
  d.start();
  GameDatabase& db = d.game().database();
  // Fills the Story scores (0 to 1900) and the saved games, and leaves the Arcade scores empty.
  for (int i = 0; i < 20; ++i) {
    db.recordScore(ScoreTable::Story, "Ana", i * 100);
    db.insertSavedGame("Ana", "officer1", "china");
  }
  for (auto _ : state) run(db);
}

// The high-score query over a table of that many scores, in no order.
void bestOfManyScores(benchmark::State& state, int scores) {
  BenchFolder dir;
  DebugLog log;
  GameDatabase db(log, dir.path());
  db.ensureOpen();
  db.connection().run("BEGIN");  // one journal sync for them all
  // 7919 shares no factor with 100000, so at that size each score from 0 to 99999 comes up once,
  // in scattered order: i = 13 gives 102947 % 100000 = 2947. The product has to fit an int, which
  // it does up to about 271000 scores.
  for (int i = 0; i < scores; ++i) db.recordScore(ScoreTable::Story, "Ana", (i * 7919) % scores);
  db.connection().run("COMMIT");
  for (auto _ : state) benchmark::DoNotOptimize(db.bestScores(ScoreTable::Story));
}

// Initialising this constant runs the lambda before main, so the benchmarks are registered by the
// time main runs them. Nothing reads the value itself.
[[maybe_unused]] const bool registered = [] {
  for (SceneId pick : kArcadePicks) {
    const std::string_view scene = sceneName(pick);
    const std::string name(scene);
    // The lambda holds a string_view until the benchmark runs, long after this loop, so the text
    // behind sceneName() must live on. The library copies the benchmark's name, so name may go.
    benchmark::RegisterBenchmark(("BM_BusiestFrame/" + name).c_str(),
                                 [scene](benchmark::State& s) { busiestFrame(s, scene); })
        ->UseManualTime()
        ->Iterations(20)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_SteadyFrameAllocations/" + name).c_str(),
                                 [scene](benchmark::State& s) { steadyAllocations(s, scene); })
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("BM_Statement/record_score", [](benchmark::State& s) {
    statement(s, [](GameDatabase& db) { db.recordScore(ScoreTable::Arcade, "Ana", 500); });
  })->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_Statement/best_five", [](benchmark::State& s) {
    statement(s, [](GameDatabase& db) { benchmark::DoNotOptimize(db.bestScores(ScoreTable::Story)); });
  })->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_Statement/best_five/100000", [](benchmark::State& s) {
    bestOfManyScores(s, 100000);
  })->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_Statement/list_saved_games", [](benchmark::State& s) {
    statement(s, [](GameDatabase& db) { benchmark::DoNotOptimize(db.listSavedGames()); });
  })->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_Statement/new_saved_game", [](benchmark::State& s) {
    statement(s, [](GameDatabase& db) { benchmark::DoNotOptimize(db.createSavedGame("Ana", "officer2", "china")); });
  })->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_Statement/progress_update", [](benchmark::State& s) {
    statement(s, [](GameDatabase& db) { db.updateProgress(3, "dubai"); });
  })->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_Statement/delete_saved_game", [](benchmark::State& s) {
    // Each iteration makes its own saved game with the clock paused, so there is a new row for
    // every timed delete.
    statement(s, [&s](GameDatabase& db) {
      s.PauseTiming();
      const std::optional<std::int64_t> id = db.createSavedGame("Ana", "officer3", "philippines");
      s.ResumeTiming();
      db.deleteSavedGame(id.value_or(0));
    });
  })->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_Statement/empty_score_table", [](benchmark::State& s) {
    // The score is added with the clock paused, so each timed clear has a row to remove. Without
    // it, every clear after the first would meet an empty table.
    statement(s, [&s](GameDatabase& db) {
      s.PauseTiming();
      db.recordScore(ScoreTable::Arcade, "Ana", 700);
      s.ResumeTiming();
      db.clearScores(ScoreTable::Arcade);
    });
  })->Unit(benchmark::kMicrosecond);
  // Does not use statement(), because the opening is itself what is timed: the database object is
  // made, opened and destroyed within each iteration.
  benchmark::RegisterBenchmark("BM_Statement/open_and_create_tables", [](benchmark::State& s) {
    BenchFolder dir;
    DebugLog log;
    for (auto _ : s) {
      GameDatabase db(log, dir.path());
      db.ensureOpen();
    }
  })->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
}  // namespace vh
