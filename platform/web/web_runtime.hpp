#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/install_check.hpp"
#include "platform/core/platform.hpp"
#include "platform/look/presenter.hpp"
#include "platform/web/pointer_owner.hpp"
#include "platform/web/web_canvas.hpp"
#include "platform/web/web_device.hpp"
#include "platform/web/web_log.hpp"
#include "platform/web/web_sound.hpp"

namespace vh {

// The game in a browser page: the canvas letterboxing the stage, pointer
// events and typing fed in, Web Audio, the data file in IndexedDB, and the
// executor of the game's loop (platform/look/presenter.hpp) on the browser's
// animation frames. The page's glue is web_page.js.
class WebRuntime : private PresenterHost {
 public:
  // dataFileName: the game's data file in the saved-games folder, checked
  // before the game opens it.
  explicit WebRuntime(const std::string& dataFileName);
  WebRuntime(const WebRuntime&) = delete;
  WebRuntime& operator=(const WebRuntime&) = delete;

  // A field of the running game by its name, for the page's tests; nullopt
  // for a name it does not know.
  using StateField = std::function<std::optional<std::string>(std::string_view name)>;

  // Starts the frame loop and returns at once: the browser calls back.
  // frame() is one game frame; sceneName() tells the page (and its tests)
  // which scene is shown; stateField() answers window.vardelhold.state().
  void run(Platform& platform, std::function<void()> frame, std::function<std::string()> sceneName,
           StateField stateField);

  // Checks the files the game ships against what its scenes need
  // (platform/core/install_check.hpp). When any
  // is damaged the page says so, naming the files in the log, and this
  // returns false: the game must not go on to a blank screen.
  bool checkInstall(std::span<const SceneNeeds> scenes);

  SoundOutput& sound() { return sound_; }
  Device& device() { return device_; }
  LogSink& log() { return log_; }
  // The saved-games folder, filled from the browser's store before main()
  // runs (in memory only when the data file there is damaged).
  std::filesystem::path storageDir() const { return storageDir_; }
  // Layouts and the catalogue, packed into the module's files.
  std::filesystem::path assetDir() const { return "/assets"; }

  // From the page.
  void pointer(PointerOwner::Phase phase, int pointerId, double x, double y);
  void wheel(double x, double y, int steps);
  void typed(const std::string& text);
  void erased();
  void submitted();
  // The page hidden, or a phone held upright: no frames, no sound, the clock still.
  void setHidden(bool hidden);
  // The browser keeps no files for the page (refused, full, failed): said in
  // the log once each time it starts, and on the main menu while it lasts.
  void storageRefused(const std::string& why);
  // A write went through again after failing.
  void storageKept();
  // Another tab plays now: no more frames, input or sound here (the page
  // writes back what changed before it hands the saved games over).
  void stop(bool handedOver);
  // The page's sound worker made a sound (its place in the table), or can make none.
  void soundMade(int id);
  void soundFailed();
  // Escape or P on a keyboard: true when it paused or resumed.
  bool pauseKey();
  void redraw();
  // What the page's tests read (never change): the visible objects as JSON,
  // and a field of the game as JSON text (null when unknown).
  std::string objectsJson() const;
  std::string stateJson(std::string_view name) const;
  // The ops over the objects in the last picture (platform/look/paint_list_json.hpp).
  std::string overlayJson() const;

  // The one runtime the page's callbacks reach.
  static WebRuntime* current() { return current_; }

 private:
  static void step(void* self);
  // One animation frame's pass of the game's loop.
  void step();
  // Writes the saved-games folder back to IndexedDB after a frame that changed it.
  void saveIfChanged();

  // What the presenter asks of the page.
  double nowMs() override;
  void show(const PaintList& list) override;
  void framesRan() override;
  void halted(bool on) override;

  static WebRuntime* current_;
  std::filesystem::path storageDir_;
  WebLog log_;
  WebDevice device_;
  WebSound sound_;
  WebCanvas canvas_;
  PointerOwner pointer_;
  Platform* platform_ = nullptr;
  std::unique_ptr<Presenter> presenter_;
  std::function<std::string()> sceneName_;
  StateField stateField_;
  std::string shownScene_;

  bool storageRefusedSaid_ = false;
  bool savesKept_ = true;
  bool stopped_ = false;
};

}  // namespace vh
