#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "play/game_state.hpp"
#include "play/scene_kit.hpp"

namespace vh {

// One shown scene: its set-up and the values it keeps by name. Its tools are
// a SceneKit; the helpers below are the kit's, for short scene code.
class Scene {
 public:
  explicit Scene(SceneHost& host) : kit_(host) {}
  virtual ~Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Runs once, right after the layout has been placed.
  virtual void setUp() = 0;

  // A value of the running stage or fight by the name its code keeps it by.
  virtual std::optional<std::string> field(std::string_view name) const;

  // Ends everything this scene started. Called by the game on leaving.
  void leave() { kit_.leave(); }

  // Whether a stage's or fight's round is in play here (play/round.hpp says).
  bool roundInPlay() const;

 protected:
  SceneKit& kit() { return kit_; }
  SceneHost& host() { return kit_.host(); }
  GameState& state() { return kit_.state(); }
  GameDatabase& database() { return kit_.database(); }
  Platform& platform() { return kit_.platform(); }
  std::int64_t nowMs() { return kit_.nowMs(); }

  DisplayObject& object(std::string_view name) { return kit_.object(name); }
  bool has(std::string_view name) { return kit_.has(name); }
  void show(std::string_view name, bool visible = true) { kit_.show(name, visible); }
  void hide(std::string_view name) { kit_.hide(name); }
  void setText(std::string_view name, std::string text) { kit_.setText(name, std::move(text)); }
  void onClick(std::string_view name, std::function<void()> handler) { kit_.onClick(name, std::move(handler)); }
  void onTap(std::string_view name, std::function<void()> handler) { kit_.onTap(name, std::move(handler)); }

  ObjectId addSprite(const std::string& assetClass, double x, double y) { return kit_.addSprite(assetClass, x, y); }
  DisplayObject* sprite(ObjectId id) { return kit_.sprite(id); }
  void removeSprite(ObjectId id) { kit_.removeSprite(id); }

  TimerId every(std::int64_t delayMs, int repeatCount, std::function<void()> tick, bool start = true) {
    return kit_.every(delayMs, repeatCount, std::move(tick), start);
  }
  TimerId after(std::int64_t delayMs, std::function<void()> call) { return kit_.after(delayMs, std::move(call)); }
  void startTimer(TimerId id) { kit_.startTimer(id); }
  void detachTimer(TimerId id) { kit_.detachTimer(id); }
  UpdateId onFrame(std::function<void()> update) { return kit_.onFrame(std::move(update)); }
  void detachFrame(UpdateId id) { kit_.detachFrame(id); }

  void play(SoundName sound, int offsetMs, int loops) { kit_.play(sound, offsetMs, loops); }
  void stopAllSounds() { kit_.stopAllSounds(); }
  void log(const std::string& line) { kit_.log(line); }
  void go(SceneId scene) { kit_.go(scene); }

 private:
  SceneKit kit_;
};

}  // namespace vh
