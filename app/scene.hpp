#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_state.hpp"
#include "platform/display_list.hpp"
#include "platform/scheduler.hpp"

namespace vh {

class Game;
class GameDatabase;
struct Platform;

// One shown scene. Everything it creates through these helpers (sprites,
// timers, per-frame updates, handlers) belongs to it and ends when the scene
// is left, so nothing of a scene outlives it by accident.
class Scene {
 public:
  explicit Scene(Game& game) : game_(game) {}
  virtual ~Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Runs once, right after the layout has been placed.
  virtual void setUp() = 0;

  // A value of the running stage or fight by the name its code keeps it by.
  virtual std::optional<std::string> field(std::string_view name) const;

  // Ends everything this scene started. Called by the game on leaving.
  void leave();

 protected:
  Game& game() { return game_; }
  GameState& state();
  GameDatabase& database();
  Platform& platform();
  std::int64_t nowMs() const;

  // A placed object of the layout, by instance name. Missing objects are
  // logged and answered with a scratch object so the game goes on.
  DisplayObject& object(std::string_view name);
  bool has(std::string_view name) const;
  void show(std::string_view name, bool visible = true) { object(name).visible = visible; }
  void hide(std::string_view name) { show(name, false); }
  void setText(std::string_view name, std::string text) { object(name).text = std::move(text); }

  void onClick(std::string_view name, std::function<void()> handler);
  void onTap(std::string_view name, std::function<void()> handler);

  // A sprite of an asset class, put above everything on screen.
  ObjectId addSprite(const std::string& assetClass, double x, double y);
  DisplayObject* sprite(ObjectId id);
  void removeSprite(ObjectId id);

  TimerId every(std::int64_t delayMs, int repeatCount, std::function<void()> tick, bool start = true);
  TimerId after(std::int64_t delayMs, std::function<void()> call);
  void startTimer(TimerId id);
  void detachTimer(TimerId id);
  UpdateId onFrame(std::function<void()> update);
  void detachFrame(UpdateId id);

  void play(const std::string& sound, int offsetMs, int loops);
  void stopAllSounds();
  void log(const std::string& line);
  // The only navigation: the new scene is set up before this returns.
  void go(std::string_view scene);

 private:
  Game& game_;
  std::vector<TimerId> timers_;
  std::vector<UpdateId> updates_;
  DisplayObject scratch_;
  bool left_ = false;
};

}  // namespace vh
