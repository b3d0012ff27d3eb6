#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/game_database.hpp"
#include "platform/core/platform.hpp"
#include "play/boss_fields.hpp"
#include "play/game_state.hpp"
#include "play/scene.hpp"
#include "play/scene_host.hpp"

namespace vh {

// The game object: it owns the GameState, the current scene and the database
// connection, and speaks to the world only through the platform.
class Game final : public SceneHost {
 public:
  // Reads the asset catalogue and the scene layouts from assetDir.
  Game(Platform& platform, const std::filesystem::path& assetDir);
  ~Game() override;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Start-up: enters the main menu.
  void start();
  // One display frame of the game.
  void frame();

  // Shows the scene with a fresh layout and runs its set-up at once.
  void changeScene(SceneId scene) override;
  // The same by the scene's name, for tests and tools; an unknown name is logged.
  void changeScene(std::string_view name);
  void recordScore(ScoreExit exit, std::span<const ObjectId> remove) override;

  GameState& state() override { return state_; }
  const GameState& state() const { return state_; }
  Platform& platform() override { return platform_; }
  GameDatabase& database() override { return database_; }
  // The fight fields of Boss 1, 2 and 3, kept from fight to fight.
  BossFields& bossFields(std::size_t boss) override { return bossFields_.at(boss); }
  const std::string& sceneName() const { return sceneName_; }
  const Scene* scene() const { return scene_.get(); }
  // The player may pause: a stage's or fight's round is in play.
  bool pausableNow() const { return scene_ != nullptr && scene_->roundInPlay(); }
  // Counts scene changes; what the shown scene owns carries this number.
  std::uint64_t sceneGeneration() const { return generation_; }

  // Frees scenes that were left; only safe when no handler is running.
  void collectLeftScenes() { leftScenes_.clear(); }

 private:
  void placeLayout(const std::string& name);

  Platform& platform_;
  GameState state_;
  GameDatabase database_;
  std::array<BossFields, 3> bossFields_{};
  std::unique_ptr<Scene> scene_;
  // A scene's handler may change the scene and then go on with its next
  // steps, so a left scene stays alive until the frame is over.
  std::vector<std::unique_ptr<Scene>> leftScenes_;
  std::string sceneName_;
  std::uint64_t generation_ = 0;
};

}  // namespace vh
