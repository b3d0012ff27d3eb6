#include "platform/sdl/sdl_runtime.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/install_check.hpp"
#include "platform/sdl/art_ahead.hpp"
#include "platform/sdl/install_report.hpp"
#include "platform/sdl/spare_time.hpp"
#include "platform/core/stage.hpp"
#include "platform/core/storage_folder.hpp"

namespace vh {

namespace {

bool failed(std::string* error, const std::string& what) {
  if (error != nullptr) *error = what + ": " + SDL_GetError();
  return false;
}

// Where the data file may go, best first: the platform's own folder for the
// game (SDL's, which follows XDG_DATA_HOME), then the usual one in the home
// folder should that be unusable; the temporary folder only where there is
// no home at all.
std::vector<std::filesystem::path> storageCandidates(DebugLog log) {
  std::vector<std::filesystem::path> candidates;
  if (char* pref = SDL_GetPrefPath("Vardelhold", "Vardelhold")) {
    candidates.emplace_back(pref);
    SDL_free(pref);
  } else {
    log.write(std::string("no data folder from SDL: ") + SDL_GetError());
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') {
    const auto usual = std::filesystem::path(home) / ".local" / "share" / "Vardelhold" / "Vardelhold";
    if (candidates.empty() || candidates.front().lexically_normal() != (usual / "").lexically_normal()) {
      candidates.push_back(usual);
    }
  }
  if (candidates.empty()) {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    candidates.push_back((ec ? std::filesystem::path("/tmp") : temp) / "Vardelhold");
  }
  return candidates;
}

}  // namespace

std::filesystem::path SdlRuntime::findAssetDir() {
  if (char* base = SDL_GetBasePath()) {
    const std::filesystem::path installed = std::filesystem::path(base) / ".." / "share" / "vardelhold" / "assets";
    SDL_free(base);
    std::error_code ec;
    if (std::filesystem::exists(installed / "classes.json", ec)) return installed.lexically_normal();
  }
  return VARDELHOLD_ASSET_DIR;
}

std::unique_ptr<SdlRuntime> SdlRuntime::create(std::string* error, std::filesystem::path assetDir) {
  std::unique_ptr<SdlRuntime> rt(new SdlRuntime(std::move(assetDir)));
  // An installed copy falls back to the source tree's files when its own are
  // gone: the log says which it read.
  rt->log_.write("assets from " + rt->assetDir_.string());
  keepMemoryReturnable();
  if (!rt->startSdl(error) || !rt->openWindow(error)) return nullptr;
  rt->stage_ = std::make_unique<StageRenderer>(rt->renderer_, rt->assetDir_, nullptr, &rt->log_);
  rt->stage_->drawWithoutWaitingForArt();
  rt->stage_->buildStillLayerInSpareTime();
  rt->sound_ = std::make_unique<SdlSound>();
  if (!rt->sound_->audible()) rt->log_.write(std::string("sound is off: ") + Mix_GetError());
  // The title music too: the first picture need not wait for it.
  rt->sound_->makeTunesAside();
  {
    // With none usable, the data file fails to open where it belongs (and
    // says so) rather than turning up wherever the game was started from.
    const std::vector<std::filesystem::path> candidates = storageCandidates(DebugLog(&rt->log_));
    const std::optional<std::filesystem::path> chosen = chooseStorageDir(candidates, DebugLog(&rt->log_));
    rt->savesKept_ = chosen.has_value();
    rt->storageDir_ = chosen.value_or(candidates.front());
  }
  // The text field asks for the keyboard when it wants it (it may pop up an
  // on-screen keyboard), so it starts off.
  SDL_StopTextInput();
  return rt;
}

void SdlRuntime::keepMemoryReturnable() {
#if defined(__GLIBC__)
  // Pictures and tunes are megabytes each, made and let go all the time, on
  // other threads too. glibc raises its mmap threshold after each such free,
  // and the next ones then stay in its heaps when let go: the game's memory
  // crept up scene after scene. Fixed, each goes back when it is freed.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  // The art maker's and tune maker's threads would each get heaps of their
  // own, each holding on to what it once needed.
  mallopt(M_ARENA_MAX, 2);
#endif
}

bool SdlRuntime::startSdl(std::string* error) {
  // Touches arrive as finger events; SDL's mouse copies of them would be doubles.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Drawn in software, the picture goes to the window as it is (X11's shared
  // memory). Else SDL shows it through an OpenGL renderer of its own: on a
  // software GL a copy and a texture of the screen besides, 40 MB at 2560 x 1440.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return failed(error, "cannot start SDL");
  sdlReady_ = true;
  // With no display SDL quietly falls back to drawing off screen: the game
  // would run where nobody can see or touch it. Only on request, then.
  const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if ((driver == "offscreen" || driver == "dummy") &&
      (asked == nullptr || std::string(asked).find(driver) == std::string::npos)) {
    if (error != nullptr) *error = "no screen to show the game on (no X11 or Wayland display)";
    return false;
  }
  // No sound card is no reason not to play.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) log_.write(std::string("no audio: ") + SDL_GetError());
  return true;
}

bool SdlRuntime::openWindow(std::string* error) {
  // Full screen is the window manager's doing; with none (a bare X server
  // in a kiosk) SDL would believe it got the whole screen while the window
  // kept its first size. So the window starts out covering the screen anyway.
  SDL_Rect screen{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kStageWidth, kStageHeight};
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) screen = bounds;
  window_ = SDL_CreateWindow("Vardelhold", screen.x, screen.y, screen.w, screen.h,
                             SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
  if (window_ == nullptr) return failed(error, "cannot open the window");
  // SDL's OpenGL renderer never tests depth, yet asks for a 16-bit depth
  // buffer by default: a screen's worth of memory (15 MB at 2560 x 1440 on a
  // software GL, which keeps it in the game's own memory) for nothing.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) {
    log_.write(std::string("no accelerated drawing, drawing in software: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ == nullptr) return failed(error, "cannot draw in the window");
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    log_.write(std::string("drawing with ") + info.name + (vsync_ ? ", vsync" : ", no vsync"));
  }
  // The stage renderer fits the stage into the window itself, its
  // backdrops bleeding to the edges; the pointer maps back through the same fit.
  pointer_.setWindow(window_);
  return true;
}

bool SdlRuntime::checkInstall(std::span<const SceneNeeds> scenes) {
  std::vector<InstallProblem> problems = vh::checkInstall(assetDir_, scenes);
  for (InstallProblem& p : textFontProblems(stage_->textFont(), assetDir_)) problems.push_back(std::move(p));
  if (problems.empty()) return true;
  reportDamagedInstall(problems, DebugLog(&log_), window_);
  return false;
}

SdlRuntime::~SdlRuntime() {
  stage_.reset();  // its textures belong to the renderer
  sound_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  IMG_Quit();
  if (sdlReady_) SDL_Quit();
}

void SdlRuntime::toggleFullscreen() {
  // The stage is fitted to the window either way.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (full) {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowResizable(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, kStageWidth, kStageHeight);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  } else {
    // As at start-up: cover the screen first, since with no window manager
    // full screen alone would keep the window's size.
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) == 0) {
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
}

void SdlRuntime::handleWindow(const SDL_Event& e, Platform& platform) {
  if (e.type == SDL_APP_WILLENTERBACKGROUND) platform.pause.setAway(true);
  if (e.type == SDL_APP_DIDENTERFOREGROUND) platform.pause.setAway(false);
  if (e.type != SDL_WINDOWEVENT) return;  // a render target or device reset
  // Losing the focus is no pause: the game goes on behind another window.
  switch (e.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: platform.pause.setAway(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: platform.pause.setAway(false); break;
    default: break;
  }
}

void SdlRuntime::handle(const SDL_Event& e, Platform& platform) {
  switch (e.type) {
    case SDL_QUIT:
      running_ = false;
      return;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
    case SDL_WINDOWEVENT:  // exposed, resized, moved to another screen
      presenter_->pictureLost();
      handleWindow(e, platform);
      return;
    default:
      break;
  }
  if (platform.pause.away()) return;
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) {
    toggleFullscreen();
    return;
  }
  // Escape or P pauses a round in play, or resumes it.
  if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_p) &&
      platform.pause.toggle()) {
    return;
  }
  if (std::optional<InputRecord> typed = typingRecord(e)) {
    presenter_->offer(*typed);
    return;
  }
  if (std::optional<InputRecord> r = pointer_.translate(e)) presenter_->offer(*r);
}

double SdlRuntime::nowMs() { return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / static_cast<double>(frequency_); }

std::uint64_t SdlRuntime::ticksAt(double ms) const {
  return static_cast<std::uint64_t>(std::max(0.0, ms) * static_cast<double>(frequency_) / 1000.0);
}

void SdlRuntime::show(const PaintList& list) {
  stage_->replay(list);
  SDL_RenderPresent(renderer_);
  if (quitAfterFirstFrame_) running_ = false;
}

bool SdlRuntime::readyToShow(const DisplayList& display, double untilMs) {
  return stage_->readyToDraw(display, ticksAt(untilMs));
}

bool SdlRuntime::spareTime(const Spare& spare) {
  // Tunes made aside are taken in, and those asked for meanwhile started.
  const bool makingTunes = sound_->update();
  if (tunesMaking_ && !makingTunes) log_.write("tunes made");
  tunesMaking_ = makingTunes;
  // Spare time makes pictures ahead once the titles have slid in, and
  // copies what was made aside while a good part of the frame is left.
  bool busy = true;
  if (spare.pictureUp && spare.untilMs > 0) {
    const std::uint64_t until = ticksAt(spare.untilMs);
    // The still layer of the scene on screen comes first: every frame of it is the cheaper for it.
    const bool growing = stage_->growStillLayer(platform_->display, until);
    busy = spare_->use(*stage_, spare.titlesIn, until) || growing;
  }
  return busy || makingTunes;
}

void SdlRuntime::halted(bool on) {
  if (on) pointer_.reset();
}

void SdlRuntime::watchPass(const Presenter::Pass& pass) {
  if (watcher_ == nullptr || pass.halted) return;
  LoopPass seen;
  seen.woke = ticksAt(pass.woke), seen.framesDone = ticksAt(pass.framesDone);
  seen.shown = ticksAt(pass.shown), seen.done = ticksAt(pass.done);
  seen.framesRun = pass.framesRun;
  seen.drawn = pass.drawn;
  watcher_->passed(seen);
}

int SdlRuntime::run(Platform& platform, const std::function<void()>& frame) {
  frequency_ = std::max<std::uint64_t>(1, SDL_GetPerformanceFrequency());
  Presenter presenter(platform, *this, frame);
  stage_->setCatalogue(&platform.catalogue);  // a backdrop's art is made at its size with its bleed
  presenter.painter().setReduceMotion(reduceMotion_);
  // Pictures of other scenes are made in the spare time between frames.
  SpareTime spare(artToMakeAhead(platform.layouts, platform.catalogue), DebugLog(&log_));
  presenter_ = &presenter, platform_ = &platform, spare_ = &spare;
  if (watcher_ != nullptr) {
    SDL_RendererInfo info{};
    int w = 0, h = 0;
    SDL_GetRendererInfo(renderer_, &info);
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    watcher_->started(info.name != nullptr ? info.name : "", w, h, frequency_);
  }
  running_ = true;
  while (running_) {
    SDL_Event e;
    while (running_ && SDL_PollEvent(&e) != 0) handle(e, platform);
    if (!running_) break;
    const Presenter::Pass pass = presenter.pass();
    watchPass(pass);
    if (pass.waitMs > 0 && running_ && SDL_WaitEventTimeout(&e, pass.waitMs) != 0) handle(e, platform);
  }
  presenter_ = nullptr, platform_ = nullptr, spare_ = nullptr;
  sound_->stopAll();
  return 0;
}

}  // namespace vh
