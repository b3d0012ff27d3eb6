#include "platform/sdl/sdl_runtime.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/install_check.hpp"
#include "platform/sdl/art_ahead.hpp"
#include "platform/sdl/install_report.hpp"
#include "platform/sdl/spare_time.hpp"
#include "platform/stage.hpp"
#include "platform/storage_folder.hpp"

namespace vh {

namespace {
// A long stall (a slow disk, a debugger) is not made up at full speed: at
// most this many game frames run between two drawn frames.
constexpr std::int64_t kMaxCatchUp = 4;
// A new scene's first picture waits at most this many passes for its art.
constexpr int kMostArtWaits = 30;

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

std::int64_t framesDue(std::uint64_t elapsed, std::uint64_t frequency) {
  if (frequency == 0) return 0;
  // Split so that elapsed * fps cannot overflow for any realistic run.
  const std::uint64_t whole = elapsed / frequency, part = elapsed % frequency;
  return static_cast<std::int64_t>(whole * kFramesPerSecond + part * kFramesPerSecond / frequency);
}

int waitMsUntil(std::uint64_t now, std::uint64_t dueAt, std::uint64_t frequency) {
  if (dueAt <= now || frequency == 0) return 0;
  // Rounded up: rounded down, the last part of a millisecond was a wait of
  // 0, and the loop spun through it.
  const std::uint64_t ms = ((dueAt - now) * 1000 + frequency - 1) / frequency;
  return static_cast<int>(std::min<std::uint64_t>(ms, 1000));
}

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
  auto fail = [error](const std::string& what) {
    if (error != nullptr) *error = what + ": " + SDL_GetError();
    return std::unique_ptr<SdlRuntime>();
  };
  std::unique_ptr<SdlRuntime> rt(new SdlRuntime(std::move(assetDir)));
  // An installed copy falls back to the source tree's files when its own are
  // gone: the log says which it read.
  rt->log_.write("assets from " + rt->assetDir_.string());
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

  // Touches arrive as finger events; SDL's mouse copies of them would be doubles.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Drawn in software, the picture goes to the window as it is (X11's shared
  // memory). Else SDL shows it through an OpenGL renderer of its own: on a
  // software GL a copy and a texture of the screen besides, 40 MB at 2560 x 1440.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot start SDL");
  rt->sdlReady_ = true;
  // With no display SDL quietly falls back to drawing off screen: the game
  // would run where nobody can see or touch it. Only on request, then.
  const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if ((driver == "offscreen" || driver == "dummy") &&
      (asked == nullptr || std::string(asked).find(driver) == std::string::npos)) {
    if (error != nullptr) *error = "no screen to show the game on (no X11 or Wayland display)";
    return nullptr;
  }
  // No sound card is no reason not to play.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    rt->log_.write(std::string("no audio: ") + SDL_GetError());
  }

  {
    // Full screen is the window manager's doing; with none (a bare X server
    // in a kiosk) SDL would believe it got the whole screen while the window
    // kept its first size. So the window starts out covering the screen anyway.
    SDL_Rect screen{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kStageWidth, kStageHeight};
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) screen = bounds;
    rt->window_ = SDL_CreateWindow("Vardelhold", screen.x, screen.y, screen.w, screen.h,
                                   SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
  }
  if (rt->window_ == nullptr) return fail("cannot open the window");

  // SDL's OpenGL renderer never tests depth, yet asks for a 16-bit depth
  // buffer by default: a screen's worth of memory (15 MB at 2560 x 1440 on a
  // software GL, which keeps it in the game's own memory) for nothing.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  rt->renderer_ = SDL_CreateRenderer(rt->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (rt->renderer_ == nullptr) {
    rt->log_.write(std::string("no accelerated drawing, drawing in software: ") + SDL_GetError());
    rt->renderer_ = SDL_CreateRenderer(rt->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (rt->renderer_ == nullptr) return fail("cannot draw in the window");
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(rt->renderer_, &info) == 0) {
    rt->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    rt->log_.write(std::string("drawing with ") + info.name + (rt->vsync_ ? ", vsync" : ", no vsync"));
  }
  // SDL scales and letterboxes the stage, and maps mouse and finger
  // positions back to stage coordinates with it.
  SDL_RenderSetLogicalSize(rt->renderer_, kStageWidth, kStageHeight);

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

void SdlRuntime::halt() {
  pointer_.reset();
  sound_->pauseAll();
}

void SdlRuntime::goOn() {
  sound_->resumeAll();
  // Game time stood still while away: count frames afresh from now.
  paceStart_ = SDL_GetPerformanceCounter();
  framesRun_ = 0;
  quietThrough_ = 0;
}

void SdlRuntime::toggleFullscreen() {
  // The logical size keeps the stage letterboxed either way.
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

void SdlRuntime::handle(const SDL_Event& e, Platform& platform) {
  switch (e.type) {
    case SDL_QUIT:
      running_ = false;
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      platform.pause.setAway(true);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      platform.pause.setAway(false);
      return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      needsRedraw_ = true;
      return;
    case SDL_WINDOWEVENT:
      needsRedraw_ = true;  // exposed, resized, moved to another screen
      // Losing the focus is no pause: the game goes on behind another window.
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: platform.pause.setAway(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: platform.pause.setAway(false); break;
        default: break;
      }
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
    platform.offer(*typed);
    return;
  }
  if (std::optional<InputRecord> r = pointer_.translate(e)) {
    platform.offer(*r);
  }
}

int SdlRuntime::run(Platform& platform, const std::function<void()>& frame) {
  stage_->setCatalogue(&platform.catalogue);
  platform.pause.setHaltPath([this](bool halted) {
    if (halted) halt();
    else goOn();
  });
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  running_ = true;
  paceStart_ = SDL_GetPerformanceCounter();
  framesRun_ = 0;
  quietThrough_ = 0;
  bool drawn = false;
  bool caretDrawn = false;
  bool woken = false;  // an event arrived while the loop slept
  std::uint64_t drawnSignature = 0;
  PauseControl::View drawnPause;
  // Pictures of other scenes are made in the spare time between frames.
  SpareTime spare(artToMakeAhead(platform.layouts, platform.catalogue), DebugLog(&log_));
  int artWaits = 0;  // passes a new scene's picture waited for its art
  bool tunesMaking = false;
  if (watcher_ != nullptr) {
    SDL_RendererInfo info{};
    int w = 0, h = 0;
    SDL_GetRendererInfo(renderer_, &info);
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    watcher_->started(info.name != nullptr ? info.name : "", w, h, frequency);
  }

  while (running_) {
    SDL_Event e;
    if (platform.pause.away()) {
      // Nothing to draw or run: wait for the app to come back.
      if (SDL_WaitEventTimeout(&e, 100) != 0) handle(e, platform);
    }
    LoopPass pass;
    if (watcher_ != nullptr) pass.woke = SDL_GetPerformanceCounter();
    bool changed = woken;
    woken = false;
    while (running_ && SDL_PollEvent(&e) != 0) {
      handle(e, platform);
      changed = true;
    }
    if (!running_) break;
    if (platform.pause.away()) continue;
    const bool paused = platform.pause.paused();

    const std::int64_t due = framesDue(SDL_GetPerformanceCounter() - paceStart_, frequency);
    // Frames slept through on purpose are all run, not skipped as a stall's are.
    const std::int64_t catchUp = kMaxCatchUp + std::max<std::int64_t>(0, quietThrough_ - framesRun_);
    if (due - framesRun_ > catchUp) framesRun_ = due - catchUp;
    while (!paused && framesRun_ < due && running_) {
      frame();
      ++framesRun_;
      ++pass.framesRun;
      changed = true;
    }
    if (watcher_ != nullptr) pass.framesDone = pass.shown = SDL_GetPerformanceCounter();

    // The picture changes only with a game frame, input, a window event or
    // the caret's blink (half a second on, half off, from SDL's clock: it is
    // only drawing), so nothing is drawn more often than the game runs.
    const bool caretOn = (SDL_GetTicks64() / 500) % 2 == 0;
    const bool caretShown = caretOn && platform.input.focusedField().has_value();
    const std::uint64_t signature = changed ? platform.display.signature() : drawnSignature;
    // Glows, flashes and walking are drawing-time motion: they keep the
    // picture changing although the display list stands still; the sky
    // only when it comes to its next step. Paused, the picture stands still
    // under its overlay. A picture left out for art still being made is
    // drawn again once made.
    const bool moving = (!paused && stage_->changesBy(SDL_GetTicks64())) || stage_->artPending();
    const PauseControl::View pauseView = platform.pause.view();
    const bool wanted = !drawn || signature != drawnSignature || caretShown != caretDrawn || needsRedraw_ || moving ||
                        pauseView != drawnPause;
    // A new scene shows once its art is made (on the art maker's threads),
    // the last picture staying up meanwhile, so no frame waits for it; a
    // few frames at most.
    const std::uint64_t passStart = SDL_GetPerformanceCounter();
    if (wanted && artWaits < kMostArtWaits && !stage_->readyToDraw(platform.display, passStart + frequency / 125)) {
      ++artWaits;
      needsRedraw_ = true;
    } else if (wanted) {
      artWaits = 0;
      DrawState drawState{platform.input.focusedField(), caretOn};
      drawState.pause = pauseView;
      stage_->draw(platform.display, drawState);
      SDL_RenderPresent(renderer_);
      if (watcher_ != nullptr) pass.shown = SDL_GetPerformanceCounter(), pass.drawn = true;
      drawn = true;
      caretDrawn = caretShown;
      drawnSignature = signature;
      drawnPause = pauseView;
      needsRedraw_ = false;
      if (quitAfterFirstFrame_) running_ = false;
    }

    if (paused) {
      // As in the background, nothing runs: wait for the player.
      if (SDL_WaitEventTimeout(&e, 100) != 0) {
        handle(e, platform);
        woken = true;
      }
      continue;
    }

    // Tunes made aside are taken in, and those asked for meanwhile started.
    const bool makingTunes = sound_->update();
    if (tunesMaking && !makingTunes) log_.write("tunes made");
    tunesMaking = makingTunes;

    const auto frameAt = [&](std::int64_t n) {
      return paceStart_ + static_cast<std::uint64_t>(n) * frequency / kFramesPerSecond;
    };
    // Spare time makes pictures ahead once the titles have slid in, and
    // copies what was made aside while a good part of the frame is left.
    const std::uint64_t slack = frequency / 125;  // 8 ms
    bool spareBusy = true;
    if (drawn && frameAt(framesRun_ + 1) > slack) {
      const std::uint64_t until = frameAt(framesRun_ + 1) - slack;
      // The still layer of the scene on screen comes first: every frame of it is the cheaper for it.
      const bool growing = stage_->growStillLayer(platform.display, until);
      spareBusy = spare.use(*stage_, framesRun_ > kFramesPerSecond, until) || growing;
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();

    // Sleep until the next game frame is due, waking early for input; or,
    // with the picture up and nothing going on, through the frames in which
    // nothing can happen, which then run on waking, in order.
    const bool quiet = drawn && !needsRedraw_ && !stage_->artPending() && !spareBusy && !makingTunes &&
                       !platform.input.hasQueued() && !platform.scheduler.hasUpdates();
    std::int64_t wakeFrame = framesRun_ + 1;
    if (quiet) {
      const std::optional<std::int64_t> dueMs = platform.scheduler.nextDueMs();
      const std::uint64_t ticks = SDL_GetTicks64();
      const bool caret = platform.input.focusedField().has_value();
      for (; wakeFrame < framesRun_ + kFramesPerSecond; ++wakeFrame) {
        // Frame wakeFrame runs the game clock's frame `clockFrame`.
        const std::int64_t clockFrame = platform.clock.frame() + (wakeFrame - framesRun_);
        if (dueMs && GameClock::frameEndMs(clockFrame) >= *dueMs) break;
        const std::uint64_t at = frameAt(wakeFrame);
        const std::uint64_t atMs = ticks + (at > now ? (at - now) * 1000 / frequency : 0);
        if (caret && atMs / 500 != ticks / 500) break;  // the caret blinks
        if (stage_->changesBy(atMs)) break;             // the sky steps
      }
    }
    quietThrough_ = wakeFrame - 1;
    const std::uint64_t nextAt = frameAt(wakeFrame);
    if (watcher_ != nullptr) {
      pass.done = now;
      watcher_->passed(pass);
    }
    const int waitMs = waitMsUntil(now, nextAt, frequency);
    if (waitMs > 0 && SDL_WaitEventTimeout(&e, waitMs) != 0) {
      handle(e, platform);
      woken = true;
    }
  }
  platform.pause.setHaltPath(nullptr);
  sound_->stopAll();
  return 0;
}

}  // namespace vh
