#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/look/paint_list.hpp"
#include "platform/core/platform.hpp"
#include "platform/core/screen_fit.hpp"
#include "platform/look/presenter.hpp"

namespace vh {

// The whole game, headless, on a data folder of the caller's choosing. Tests,
// tools and the scenario runner drive it by instance names, step its clock, queue
// random draws and read back what a player would see and hear.
class HeadlessGame {
 public:
  // Draws a paint list into a PNG, on a screen of that size.
  using ShotWriter = std::function<bool(const PaintList&, ScreenSize, const std::filesystem::path&, std::string*)>;

  explicit HeadlessGame(std::filesystem::path dataDir,
                        std::filesystem::path assetDir = VARDELHOLD_ASSET_DIR);
  ~HeadlessGame();

  // Start-up, as the platform starts the game.
  void start();
  // Ends the game as the platform would (memory gone, database closed) and starts it again.
  void restart();
  bool started() const { return game_ != nullptr; }

  // Display frames; while paused no game frame runs in them.
  void frames(int count);
  // Runs frames until the clock has moved on by at least ms; none while paused.
  void waitMs(std::int64_t ms);

  // The player's pause, as the pause button or Escape gives it: false when
  // no round is in play (pause) or the game was not paused (resume). While
  // paused the clock, timers and sounds stand still and no input reaches the game.
  bool pause() { return platform_->pause.pause(); }
  bool resume() { return platform_->pause.resume(); }
  bool paused() const { return platform_->pause.paused(); }
  // The app in the background, or back.
  void setAway(bool away) { platform_->pause.setAway(away); }

  // A target: an instance name, else the topmost sprite of that asset class,
  // or CLASS#K, the K-th sprite of the class in the order added.
  const DisplayObject* find(const std::string& target) const;
  // Whether the target is written in a form the driver understands.
  void tap(const DisplayObject& o);
  void click(const DisplayObject& o);
  void tapAt(double x, double y);
  void clickAt(double x, double y);
  void press(const DisplayObject& o);
  // A finger put down at a stage point, hit-tested as the backends' presses are.
  void pressAt(double x, double y);
  void move(double x, double y);
  void release();
  void drag(const DisplayObject& o, double x, double y);
  // A wheel turn aimed at the object; positive steps go towards later rows.
  void wheel(const DisplayObject& o, int steps);
  void type(const DisplayObject& o, const std::string& text);

  Game& game() { return *game_; }
  const Game& game() const { return *game_; }
  Platform& platform() { return *platform_; }
  const Platform& platform() const { return *platform_; }
  RandomSource& random() { return platform_->random; }
  const SoundRecorder& sounds() const { return sound_.recorder(); }
  // Whether the sounds are held (paused, or the app away).
  bool soundsHeld() const { return sound_.held(); }
  // Keep only the newest sounds (all of them by default).
  void keepSoundsAtMost(std::size_t limit) { sound_.keepAtMost(limit); }
  HeadlessDevice& device() { return device_; }
  // Debug-log lines since the start or the last clearLog().
  const std::vector<std::string>& logLines() const { return log_.lines; }
  void clearLog() { log_.lines.clear(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  std::filesystem::path databaseFile() const { return dataDir_ / GameDatabase::kFileName; }

  // Runs a query on the database file through a separate read-only
  // connection; rows as "a|b;c|d". Returns nullopt and the error on failure.
  std::optional<std::string> query(const std::string& sql, std::string* error) const;

  // The scene, the GameState and every object on screen, as JSON (bytes
  // that are not UTF-8 replaced by U+FFFD).
  std::string dump() const;

  void setShotWriter(ShotWriter writer) { shotWriter_ = std::move(writer); }
  // The screen the shots are drawn on: the stage fitted whole into it and
  // centred, the backdrops' bleed round it. The stage's own size at first.
  void setScreen(ScreenSize screen) { screen_ = screen; }
  ScreenSize screen() const { return screen_; }
  // The screen now, painted as the game's loop paints it (at the game's own
  // time, so a shot is the same on every run), drawn by the shot writer.
  bool shot(const std::filesystem::path& png, std::string* error) const;
  // The paint list such a shot draws: a picture taken at once, so it shows
  // only the effects the last frame told.
  PaintList picture() const;

 private:
  struct KeptLog : LogSink {
    void write(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
  };

  void makePlatform(const RandomSource& random);
  // Every input record passes the pause control first, as in the real game.
  void deliver(const InputRecord& r);
  void settle() {
    if (game_) game_->collectLeftScenes();
  }

  std::filesystem::path dataDir_;
  std::filesystem::path assetDir_;
  HeadlessSound sound_;
  HeadlessDevice device_;
  KeptLog log_;
  // No screen: its time is the game's, and what it would show goes nowhere.
  struct NoScreen : PresenterHost {
    const Platform* platform = nullptr;
    double nowMs() override { return static_cast<double>(platform->nowMs()); }
    void show(const PaintList&) override {}
  };
  std::unique_ptr<Platform> platform_;
  NoScreen host_;
  std::unique_ptr<Presenter> presenter_;
  std::unique_ptr<Game> game_;
  ShotWriter shotWriter_;
  ScreenSize screen_;
};

}  // namespace vh
