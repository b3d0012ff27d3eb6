#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/display_list.hpp"
#include "platform/core/saves_kept.hpp"
#include "platform/core/scheduler.hpp"
#include "platform/sound/sound_name.hpp"
#include "play/scene_host.hpp"

namespace vh {

class GameDatabase;
class Round;
struct GameState;
struct Platform;

// The tools of one shown scene. Everything made through it (sprites, timers,
// per-frame updates, handlers) belongs to the scene and ends when the scene
// is left, so nothing of a scene outlives it by accident. A scene hands it
// to the parts it is built of (its round, its runes, its bombs).
class SceneKit {
 public:
  explicit SceneKit(SceneHost& host) : host_(host) {}
  SceneKit(const SceneKit&) = delete;
  SceneKit& operator=(const SceneKit&) = delete;

  SceneHost& host() { return host_; }
  GameState& state() { return host_.state(); }
  GameDatabase& database() { return host_.database(); }
  Platform& platform() { return host_.platform(); }
  std::int64_t nowMs();

  // A placed object of the layout, by instance name. Missing objects are
  // logged and answered with a scratch object so the game goes on.
  DisplayObject& object(std::string_view name);
  bool has(std::string_view name);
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
  // Called each time whether saved games can be kept changes
  // (platform/core/saves_kept.hpp), until the scene is left.
  void onSavesKeptChange(std::function<void()> call);

  // An empty name plays nothing.
  void play(SoundName sound, int offsetMs, int loops);
  void stopAllSounds();
  void log(const std::string& line);
  // Drawing only: tells the renderers' effects what happened; a mistake or
  // an explosion also buzzes a device that vibrates.
  void tell(Feedback feedback);
  // Drawing only: where the player touched this object, for what is told of
  // it. The pointer, where it lies on the object; else (a tap aimed at the
  // object names no point) the middle of its box.
  struct Point {
    double x = 0, y = 0;
  };
  Point touchPointOn(const DisplayObject& o);
  // The only navigation: the new scene is set up before this returns.
  void go(SceneId scene) { host_.changeScene(scene); }

  // Ends everything made through the kit. Called when the scene is left.
  void leave();

  // The scene's round, if it has one (a stage or a fight): it tells itself here.
  void setRound(const Round* round) { round_ = round; }
  const Round* round() const { return round_; }

 private:
  SceneHost& host_;
  std::vector<TimerId> timers_;
  std::vector<UpdateId> updates_;
  SavesKept::WatchId savesWatch_ = 0;
  DisplayObject scratch_;
  const Round* round_ = nullptr;
  bool left_ = false;
};

}  // namespace vh
