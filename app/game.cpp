/*
 * Moves the game from scene to scene and drives its frames. A change leaves the old scene, clears
 * the display, places the new scene's layout and runs its set-up, all before changeScene()
 * returns. The old scene object is only parked, and frame() frees it once the platform's frame has
 * run.
 */
#include "app/game.hpp"

#include "app/scene_table.hpp"
#include "app/score_recording.hpp"

namespace vh {

Game::Game(Platform& platform, const std::filesystem::path& assetDir)
    : platform_(platform), database_(platform.log, platform.storageDir, [&platform] {
        if (platform.dataWritten) platform.dataWritten();
      }) {
  // A catalogue or layout that fails to load is logged and construction goes on. The catalogue
  // comes first because the layouts are loaded against it.
  if (auto error = platform_.catalogue.load(assetDir / "classes.json")) platform_.log.write(*error);
  for (const InstallProblem& p : platform_.layouts.loadDirectory(assetDir / "layouts", platform_.catalogue)) {
    platform_.log.write("layout left out: " + p.describe());
  }
  platform_.pause.setPausable([this] { return pausableNow(); });
}

Game::~Game() {
  // The callback captures `this` and reads scene_, so it is withdrawn before either goes.
  platform_.pause.setPausable(nullptr);
  if (scene_) scene_->leave();
  platform_.display.clear();
  platform_.display.collect();
}

void Game::start() { changeScene(SceneId::MainMenu); }

void Game::frame() {
  platform_.runFrame();
  collectLeftScenes();
}

void Game::changeScene(std::string_view name) {
  const std::optional<SceneId> id = sceneNamed(name);
  if (!id) {
    platform_.log.write("unknown scene " + std::string(name));
    return;
  }
  changeScene(*id);
}

void Game::changeScene(SceneId id) {
  const SceneEntry* entry = &sceneEntry(id);
  if (scene_) {
    scene_->leave();
    leftScenes_.push_back(std::move(scene_));
  }
  platform_.display.clear();
  // The new number is handed out before the layout and setUp(), so what they add counts as the new
  // scene's.
  ++generation_;
  platform_.display.setOwner(generation_);
  platform_.scheduler.setOwner(generation_);
  platform_.input.reset();
  platform_.device.setTextInput(false);  // a scene with a text field asks for it
  sceneName_ = std::string(entry->name);
  placeLayout(sceneName_);
  scene_ = entry->make(*this);
  scene_->setUp();
}

void Game::recordScore(ScoreExit exit, std::span<const ObjectId> remove) { vh::recordScore(*this, exit, remove); }

void Game::placeLayout(const std::string& name) {
  const SceneLayout* layout = platform_.layouts.find(name);
  // Without a layout the scene's setUp() still runs, on the display as it was cleared.
  if (layout == nullptr) {
    platform_.log.write("no layout for scene " + name);
    return;
  }
  platform_.display.setBackground(layout->background);
  for (const DisplayObject& o : layout->objects) platform_.display.add(o);
}

}  // namespace vh
