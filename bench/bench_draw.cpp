// Drawing with the game's renderer into a software surface: a frame at two
// screen sizes, the first picture of every scene, and the texture cache.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "app/scene_table.hpp"
#include "bench/bench_common.hpp"
#include "bench/busy_game.hpp"
#include "platform/sdl/art_ahead.hpp"
#include "platform/sdl/stage_renderer.hpp"
#include "platform/core/stage.hpp"

namespace vh {
namespace {

// A software renderer drawing into a surface of the given size and of a
// window's usual pixel format (no alpha), letterboxed as the game's window is.
class SoftwareTarget {
 public:
  SoftwareTarget(int width, int height)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)),
        renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {
    if (renderer_ != nullptr) SDL_RenderSetLogicalSize(renderer_, kStageWidth, kStageHeight);
  }
  ~SoftwareTarget() {
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

constexpr double kMb = 1024.0 * 1024.0;

// The costliest effects kept on screen besides what the busy player's calls
// and taps bring (points, the boss's flash, bombs in pieces): a bomb going
// off with a life lost, a shaken picture and a red edge, every half second.
void tellExplosion(DisplayList& display) {
  Feedback lost{.kind = Feedback::Kind::LifeLost};
  for (const DisplayObject* o : display.objects()) {
    if (o->name.starts_with("badge")) lost.targets.push_back(o->id);
  }
  display.tell({.kind = Feedback::Kind::BombExploded, .x = kStageWidth / 2.0, .y = kStageHeight / 2.0});
  display.tell(std::move(lost));
}

// Drawing each frame of a scene as it is played, its textures made by the
// first draw, on the game's own time as the runtime draws it. A game is
// played busily from its start (again when it is over), with an explosion's
// effects every half second; the title screen from its slide on. Game frames
// are off the clock.
void drawFrame(benchmark::State& state, std::string_view scene, int width, int height) {
  BenchFolder dir;
  const bool game = scene != "Main Menu";
  std::unique_ptr<BusyGame> busy;
  std::unique_ptr<HeadlessGame> menu;
  if (game) {
    busy = std::make_unique<BusyGame>(scene, dir.path());
  } else {
    menu = std::make_unique<HeadlessGame>(dir.path());
    menu->start();
  }
  HeadlessGame& d = game ? busy->driver() : *menu;
  SoftwareTarget target(width, height);
  if (target.renderer() == nullptr) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  StageRenderer stage(target.renderer(), VARDELHOLD_ASSET_DIR, &d.platform().catalogue);
  stage.draw(d.platform().display);
  std::size_t most = 0;
  int frame = 0;
  DrawState drawn;
  for (auto _ : state) {
    state.PauseTiming();
    if (!game) {
      d.frames(1);
    } else if (busy->prepare()) {
      busy->run();
    } else {
      busy->restart();
    }
    constexpr int kExplosionEvery = 15;  // frames
    if (game && ++frame % kExplosionEvery == 0) tellExplosion(d.platform().display);
    most = std::max(most, d.platform().display.size());
    drawn.animMs = static_cast<std::uint64_t>(d.platform().nowMs());
    state.ResumeTiming();
    stage.draw(d.platform().display, drawn);
    SDL_RenderPresent(target.renderer());
  }
  state.counters["most_objects"] = static_cast<double>(most);
  state.counters["textures_MB"] = static_cast<double>(stage.cachedTextureBytes()) / kMb;
}

// Makes ahead every picture the game makes in its spare time.
void makeArtAhead(StageRenderer& stage, const Platform& platform) {
  for (const ArtAhead& a : artToMakeAhead(platform.layouts, platform.catalogue)) {
    if (!stage.prepareArt(a.assetClass, a.width, a.height, kArtAheadBytes)) break;
  }
}

// Entering a scene until its first picture is drawn: layout, sprites, set-up,
// and every text and picture not made ahead made afresh, as when coming from
// another scene once the title screen has had its spare time.
void sceneChange(benchmark::State& state, std::string_view scene) {
  BenchFolder dir;
  HeadlessGame d(dir.path());
  d.start();
  SoftwareTarget target(kStageWidth, 600);
  StageRenderer stage(target.renderer(), VARDELHOLD_ASSET_DIR, &d.platform().catalogue);
  stage.draw(d.platform().display);  // fonts opened, as they stay open in the game
  makeArtAhead(stage, d.platform());
  for (auto _ : state) {
    state.PauseTiming();
    stage.clearTextureCache(true);
    state.ResumeTiming();
    d.game().changeScene(scene);
    d.game().collectLeftScenes();
    d.platform().display.collect();
    stage.draw(d.platform().display);
    SDL_RenderPresent(target.renderer());
  }
}

// Every scene visited in turn and drawn for a while, the art made ahead
// first as the game does: the most the texture cache held at once.
void textureCache(benchmark::State& state, int width, int height) {
  BenchFolder dir;
  HeadlessGame d(dir.path());
  d.start();
  SoftwareTarget target(width, height);
  StageRenderer stage(target.renderer(), VARDELHOLD_ASSET_DIR, &d.platform().catalogue);
  stage.draw(d.platform().display);
  makeArtAhead(stage, d.platform());
  std::size_t mostBytes = 0, mostTextures = 0;
  for (auto _ : state) {
    for (const SceneEntry& e : sceneTable()) {
      d.game().changeScene(e.name);
      for (int i = 0; i < 10; ++i) {
        d.frames(1);
        stage.draw(d.platform().display);
        mostBytes = std::max(mostBytes, stage.cachedTextureBytes());
        mostTextures = std::max(mostTextures, stage.cachedArtCount() + stage.cachedTextCount());
      }
    }
  }
  state.counters["most_textures"] = static_cast<double>(mostTextures);
  state.counters["most_texture_MB"] = static_cast<double>(mostBytes) / kMb;
  state.counters["made_ahead_MB"] = static_cast<double>(stage.preparedArtBytes()) / kMb;
}

[[maybe_unused]] const bool registered = [] {
  for (const auto& [w, h] : {std::pair{1024, 600}, std::pair{1280, 800}, std::pair{2560, 1440}}) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    benchmark::RegisterBenchmark(("BM_TextureCache/" + size).c_str(),
                                 [w, h](benchmark::State& s) { textureCache(s, w, h); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    if (w == 1280) continue;  // drawn at the two ends only
    for (std::string_view scene : {"Main Menu", "China_Walkthrough", "Dubai_Conveyor", "Boss2", "Boss3"}) {
      std::string name = "BM_DrawFrame/";
      name += size;
      name += '/';
      name += scene;
      benchmark::RegisterBenchmark(name.c_str(), [scene, w, h](benchmark::State& s) { drawFrame(s, scene, w, h); })
          ->Unit(benchmark::kMicrosecond);
    }
  }
  for (const SceneEntry& e : sceneTable()) {
    const std::string_view scene = e.name;
    benchmark::RegisterBenchmark(("BM_SceneChange/" + std::string(scene)).c_str(),
                                 [scene](benchmark::State& s) { sceneChange(s, scene); })
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace vh
