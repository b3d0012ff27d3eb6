#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/install_check.hpp"
#include "platform/stderr_log.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/loop_watch.hpp"
#include "platform/sdl/sdl_device.hpp"
#include "platform/sdl/sdl_input.hpp"
#include "platform/sdl/sdl_sound.hpp"
#include "platform/sdl/stage_renderer.hpp"

namespace vh {

// The game's window on a real screen: SDL set-up, the full-screen window
// letterboxing the stage, drawing, sound, and the loop that feeds player input
// in and runs game frames at a steady 30 per second of game time.
class SdlRuntime {
 public:
  // nullptr, with the reason in error, when there is no window to be had.
  static std::unique_ptr<SdlRuntime> create(std::string* error, std::filesystem::path assetDir = findAssetDir());

  // The installed game's assets beside its binary (../share/vardelhold/assets),
  // else the source tree's, where a build runs from.
  static std::filesystem::path findAssetDir();
  ~SdlRuntime();
  SdlRuntime(const SdlRuntime&) = delete;
  SdlRuntime& operator=(const SdlRuntime&) = delete;

  // Runs until the window is closed; frame() is one game frame. Returns the
  // process exit status.
  int run(Platform& platform, const std::function<void()>& frame);

  // Checks the files the game ships against what its scenes need
  // (platform/install_check.hpp) and the font it draws with. When any is damaged it says so, naming the files (log,
  // stderr and a message box where there is a screen), and returns false:
  // the game must not go on to a blank or textless screen.
  bool checkInstall(std::span<const SceneNeeds> scenes);

  // For measuring start-up: run() returns once the first picture is shown.
  void quitAfterFirstFrame() { quitAfterFirstFrame_ = true; }
  // For the benchmarks of the game in a window: told the time of every pass.
  void watchLoop(LoopWatcher* watcher) { watcher_ = watcher; }
  // Shakes and flashes off, points without rising.
  void setReduceMotion(bool on) { stage_->setReduceMotion(on); }

  SoundOutput& sound() { return *sound_; }
  Device& device() { return device_; }
  LogSink& log() { return log_; }
  // Where the game keeps its data file (platform/storage_folder.hpp).
  std::filesystem::path storageDir() const { return storageDir_; }
  // False when no folder would take the data file: saved games cannot be kept.
  bool savesKept() const { return savesKept_; }
  const std::filesystem::path& assetDir() const { return assetDir_; }

 private:
  explicit SdlRuntime(std::filesystem::path assetDir) : assetDir_(std::move(assetDir)) {}
  void handle(const SDL_Event& e, Platform& platform);
  // The one halt path, for the app in the background and the player's pause
  // alike (platform/pause_control.hpp): no frames, sounds held, and on the
  // way back frames counted afresh, so none is skipped or made up.
  void halt();
  void goOn();
  // F11: full screen on the desktop's resolution, or a window.
  void toggleFullscreen();

  std::filesystem::path assetDir_;
  std::filesystem::path storageDir_;
  bool savesKept_ = true;
  bool sdlReady_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  std::unique_ptr<StageRenderer> stage_;
  std::unique_ptr<SdlSound> sound_;
  SdlDevice device_;
  StderrLog log_;
  PointerTranslator pointer_;

  bool running_ = false;
  bool needsRedraw_ = true;  // the window lost its picture (shown, resized, reset)
  bool quitAfterFirstFrame_ = false;
  LoopWatcher* watcher_ = nullptr;
  std::uint64_t paceStart_ = 0;  // performance counter when frame counting (re)started
  std::int64_t framesRun_ = 0;   // game frames run since then
  std::int64_t quietThrough_ = 0;  // the last frame slept through, nothing being due in it
};

// How many game frames are due after `elapsed` ticks of a counter running at
// `frequency` per second, at kFramesPerSecond.
std::int64_t framesDue(std::uint64_t elapsed, std::uint64_t frequency);

// Whole milliseconds to sleep from `now` until `dueAt` on that counter,
// rounded up so the loop sleeps rather than spins, at most a second; 0 once due.
int waitMsUntil(std::uint64_t now, std::uint64_t dueAt, std::uint64_t frequency);

}  // namespace vh
