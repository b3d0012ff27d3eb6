// Logic, drawing, scene changes, start-up and database statements.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/scene_table.hpp"
#include "arcade/arcade_picks.hpp"
#include "platform/sdl/stage_renderer.hpp"
#include "platform/temp_folder.hpp"
#include "tools/scenario/test_driver.hpp"

namespace vh {
namespace {

// Makes the folder but does not remove it: each benchmark ends with its own remove_all.
std::filesystem::path freshDir() { return makeTempFolder("vardelhold-bench"); }

// A game in arcade mode inside the given scene, past its countdown.
std::unique_ptr<TestDriver> gameIn(std::string_view scene, const std::filesystem::path& dir) {
  auto d = std::make_unique<TestDriver>(dir);
  d->start();
  // The state is filled in before the scene change, because changeScene runs the scene's set-up
  // before it returns.
  GameState& s = d->game().state();
  s.select = 2;
  s.username = "Bench";
  s.character = "officer2";
  s.arcade_target = 1500;
  d->game().changeScene(scene);
  d->frames(150);
  return d;
}

// A scene with no "result" field counts as in play for as long as it is shown; one with the field,
// while the field is empty.
bool inPlay(const TestDriver& d, std::string_view scene) {
  if (d.game().sceneName() != scene) return false;
  const auto result = d.game().scene()->field("result");
  return !result || result->empty();
}

// A frame of the game while it is being played: when it ends, it starts again
// (off the clock), so the figure is never that of an idle results screen.
void gameFrame(benchmark::State& state, std::string_view scene) {
  const auto dir = freshDir();
  auto d = gameIn(scene, dir);
  for (auto _ : state) {
    d->frames(1);
    // Checked after the frame, so the frame that ends a game is still timed and the restart is
    // not.
    if (!inPlay(*d, scene)) {
      state.PauseTiming();
      // The GameState outlives the scene, so the lives are put back before the new game is set up.
      d->game().state().lives = 3;
      d->game().changeScene(scene);
      d->frames(150);
      state.ResumeTiming();
    }
  }
  // The driver goes before its folder is deleted, so the game in it has shut down by then.
  d.reset();
  std::filesystem::remove_all(dir);
}

// From the second pass on, the scene being left is the same one that is entered, so a pass times
// both its leaving and its set-up.
void sceneChange(benchmark::State& state, std::string_view scene) {
  const auto dir = freshDir();
  TestDriver d(dir);
  d.start();
  for (auto _ : state) {
    d.game().changeScene(scene);
    // No frame runs in this loop, so the scene just left is freed by hand; otherwise the list of
    // left scenes would grow by one each pass.
    d.game().collectLeftScenes();
    d.platform().display.collect();
  }
  std::filesystem::remove_all(dir);
}

// Draws a frame of a stage in play into a software surface of that size.
void drawFrame(benchmark::State& state, int width, int height) {
  const auto dir = freshDir();
  auto d = gameIn("China_Walkthrough", dir);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  // Drawing stays in stage coordinates and SDL scales it to fit, so a larger surface shows the
  // same stage over more pixels.
  SDL_RenderSetLogicalSize(renderer, kStageWidth, kStageHeight);
  {
    // The inner block ends the stage's life before the renderer it draws with is destroyed.
    StageRenderer stage(renderer, VARDELHOLD_ASSET_DIR, &d->platform().catalogue);
    stage.draw(d->platform().display);  // warm the caches, as the game's first frame does
    // The game does not step here, so each pass draws the same moment with the caches already
    // filled.
    for (auto _ : state) {
      stage.draw(d->platform().display);
      SDL_RenderPresent(renderer);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  d.reset();
  std::filesystem::remove_all(dir);
}

// Times the game from construction to its first picture: assets loaded, main menu entered, one
// frame run, one drawn by a new StageRenderer. The surface and SDL renderer are made once, outside
// the timing, while tearing down the stage and driver at the end of each pass is inside it. The
// passes share one folder.
void startUp(benchmark::State& state) {
  const auto dir = freshDir();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kStageWidth, kStageHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  for (auto _ : state) {
    TestDriver d(dir);
    d.start();
    d.frames(1);
    StageRenderer stage(renderer, VARDELHOLD_ASSET_DIR, &d.platform().catalogue);
    stage.draw(d.platform().display);
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  std::filesystem::remove_all(dir);
}

// One database statement, as the game runs it.
template <typename Run>
void statement(benchmark::State& state, Run run) {
  const auto dir = freshDir();
  TestDriver d(dir);
  d.start();
  GameDatabase& db = d.game().database();
  // Gives the reading statements rows to work on: twenty story scores from 0 to 1900 and as many
  // saved games.
  for (int i = 0; i < 20; ++i) {
    db.recordScore(ScoreTable::Story, "Ana", i * 100);
    db.insertSavedGame("Ana", "officer1", "china");
  }
  // The database is not reset between passes, so what one pass writes is there for the next.
  for (auto _ : state) run(db);
  std::filesystem::remove_all(dir);
}

// The lambda runs while statics are initialised, which puts the benchmarks on the library's list
// before it starts running them.
[[maybe_unused]] const bool registered = [] {
  for (std::string_view scene : kArcadePicks) {
    benchmark::RegisterBenchmark(("BM_GameFrame/" + std::string(scene)).c_str(),
                                 [scene](benchmark::State& s) { gameFrame(s, scene); })
        ->Unit(benchmark::kMicrosecond);
  }
  for (const SceneEntry& e : sceneTable()) {
    // The lambda outlives this loop, but the view it copies points into the static scene table, so
    // the name is still there when the benchmark runs.
    const std::string_view scene = e.name;
    benchmark::RegisterBenchmark(("BM_SceneChange/" + std::string(scene)).c_str(),
                                 [scene](benchmark::State& s) { sceneChange(s, scene); })
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("BM_DrawFrame/1024x600", [](benchmark::State& s) { drawFrame(s, 1024, 600); })
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_DrawFrame/2560x1440", [](benchmark::State& s) { drawFrame(s, 2560, 1440); })
      ->Unit(benchmark::kMicrosecond);
  // The count is fixed at five passes instead of being left to the library.
  benchmark::RegisterBenchmark("BM_StartUp", startUp)->Unit(benchmark::kMillisecond)->Iterations(5);
  benchmark::RegisterBenchmark("BM_Statement/record_score", [](benchmark::State& s) {
    // Writes to the arcade table, while the rows put in beforehand went to the story table.
    statement(s, [](GameDatabase& db) { db.recordScore(ScoreTable::Arcade, "Ana", 500); });
  })->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_Statement/best_five", [](benchmark::State& s) {
    // DoNotOptimize keeps the compiler from dropping a result that nothing else reads.
    statement(s, [](GameDatabase& db) { benchmark::DoNotOptimize(db.bestScores(ScoreTable::Story)); });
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
  return true;
}();

}  // namespace
}  // namespace vh
