#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/core/install_check.hpp"
#include "platform/core/stderr_log.hpp"
#include "platform/core/platform.hpp"
#include "platform/look/presenter.hpp"
#include "platform/sdl/loop_watch.hpp"
#include "platform/sdl/sdl_device.hpp"
#include "platform/sdl/sdl_input.hpp"
#include "platform/sdl/sdl_sound.hpp"
#include "platform/sdl/stage_renderer.hpp"

namespace vh {

// The game's window on a real screen: SDL set-up, the full-screen window
// letterboxing the stage, sound, and the executor of the game's loop
// (platform/look/presenter.hpp): SDL's events turned into input records, the
// paint list replayed, and sleeps as long as the presenter says.
class SdlRuntime : private PresenterHost {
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
  // (platform/core/install_check.hpp) and the font it draws with. When any is damaged it says so, naming the files (log,
  // stderr and a message box where there is a screen), and returns false:
  // the game must not go on to a blank or textless screen.
  bool checkInstall(std::span<const SceneNeeds> scenes);

  // For measuring start-up: run() returns once the first picture is shown.
  void quitAfterFirstFrame() { quitAfterFirstFrame_ = true; }
  // For the benchmarks of the game in a window: told the time of every pass.
  void watchLoop(LoopWatcher* watcher) { watcher_ = watcher; }
  // Shakes and flashes off, points without rising.
  void setReduceMotion(bool on) { reduceMotion_ = on; }

  SoundOutput& sound() { return *sound_; }
  Device& device() { return device_; }
  LogSink& log() { return log_; }
  // Where the game keeps its data file (platform/core/storage_folder.hpp).
  std::filesystem::path storageDir() const { return storageDir_; }
  // False when no folder would take the data file: saved games cannot be kept.
  bool savesKept() const { return savesKept_; }
  const std::filesystem::path& assetDir() const { return assetDir_; }

 private:
  explicit SdlRuntime(std::filesystem::path assetDir) : assetDir_(std::move(assetDir)) {}
  // Start-up, in order; false, with the reason in error, where it cannot go on.
  static void keepMemoryReturnable();
  bool startSdl(std::string* error);
  bool openWindow(std::string* error);
  void handle(const SDL_Event& e, Platform& platform);
  // Window events: the picture lost, the app away or back.
  void handleWindow(const SDL_Event& e, Platform& platform);

  // What the presenter asks of the desktop.
  double nowMs() override;
  void show(const PaintList& list) override;
  bool readyToShow(const DisplayList& display, double untilMs) override;
  bool pictureWaits() override { return stage_->artPending(); }
  bool spareTime(const Spare& spare) override;
  void halted(bool on) override;
  std::uint64_t ticksAt(double ms) const;
  void watchPass(const Presenter::Pass& pass);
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
  bool quitAfterFirstFrame_ = false;
  bool reduceMotion_ = false;
  LoopWatcher* watcher_ = nullptr;
  std::uint64_t frequency_ = 1;  // of the performance counter
  // While run() runs.
  Presenter* presenter_ = nullptr;
  Platform* platform_ = nullptr;
  class SpareTime* spare_ = nullptr;
  bool tunesMaking_ = false;
};

}  // namespace vh
