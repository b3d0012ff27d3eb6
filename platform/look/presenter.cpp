#include "platform/look/presenter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/stage.hpp"

namespace vh {

namespace {
// A long stall (a slow disk, a slow phone, a debugger) is not made up at
// full speed: at most this many game frames run between two drawn frames.
constexpr std::int64_t kMaxCatchUp = 4;
// A new scene's first picture waits at most this many passes for its art.
constexpr int kMostArtWaits = 30;
// Work aside stops this long before the next frame is due.
constexpr double kSlackMs = 8;
// Halted, the host sleeps this long at most between looks.
constexpr int kHaltedWaitMs = 100;
}  // namespace

int waitMsUntil(double nowMs, double dueMs) {
  if (!(dueMs > nowMs)) return 0;
  // Rounded up: rounded down, the last part of a millisecond was a wait of
  // 0, and the loop spun through it.
  return static_cast<int>(std::min(1000.0, std::ceil(dueMs - nowMs)));
}

Presenter::Presenter(Platform& platform, PresenterHost& host, Frame frame)
    : platform_(platform), host_(host), frame_(std::move(frame)) {
  painter_.setCatalogue(&platform_.catalogue);
  platform_.pause.setHaltPath([this](bool halted) {
    host_.halted(halted);
    if (halted) {
      platform_.sound.pauseAll();
    } else {
      platform_.sound.resumeAll();
      // Game time stood still while away: count frames afresh from now.
      restart();
      lost_ = true;
    }
  });
  restart();
}

Presenter::~Presenter() { platform_.pause.setHaltPath(nullptr); }

void Presenter::restart() {
  paceStart_ = host_.nowMs();
  framesRun_ = 0;
  quietThrough_ = 0;
}

void Presenter::holdClock() {
  paceStart_ = host_.nowMs() - static_cast<double>(framesRun_) * 1000.0 / kFramesPerSecond;
}

void Presenter::offer(const InputRecord& r) {
  platform_.offer(r);
  changed_ = true;
}

std::int64_t Presenter::framesDue(double nowMs) const {
  // A hair over, so a wake at a frame's very time never finds it a rounding short.
  return static_cast<std::int64_t>(std::floor((nowMs - paceStart_) * kFramesPerSecond / 1000.0 + 1e-9));
}

double Presenter::frameAt(std::int64_t n) const {
  return paceStart_ + static_cast<double>(n) * 1000.0 / kFramesPerSecond;
}

namespace {
// The caret blinks half a second on, half off, on the drawing clock: it is only drawing.
bool caretPhase(double ms) { return static_cast<std::int64_t>(std::floor(ms / 500)) % 2 == 0; }
}  // namespace

PaintState paintStateOf(const Platform& platform, std::uint64_t drawMs) {
  return PaintState{platform.input.focusedField(), caretPhase(static_cast<double>(drawMs)), drawMs,
                    platform.pause.view()};
}

PaintList paintAtOnce(const Platform& platform, std::uint64_t drawMs) {
  Painter painter;
  painter.setCatalogue(&platform.catalogue);
  return painter.paint(platform.display, paintStateOf(platform, drawMs));
}

const PaintList& Presenter::paint(std::uint64_t drawMs) {
  const PaintList& list = painter_.paint(platform_.display, paintStateOf(platform_, drawMs));
  if (painter_.skyAtRest(drawMs) && painter_.skyId() != restingSky_) {
    restingSky_ = painter_.skyId();
    platform_.log.write("the sky has crossed: the menu stands still");
  }
  return list;
}

int Presenter::runFrames(double nowMs) {
  const std::int64_t due = framesDue(nowMs);
  // Frames slept through on purpose are all run, not skipped as a stall's are.
  const std::int64_t catchUp = kMaxCatchUp + std::max<std::int64_t>(0, quietThrough_ - framesRun_);
  if (due - framesRun_ > catchUp) framesRun_ = due - catchUp;
  int ran = 0;
  while (!platform_.pause.halted() && framesRun_ < due) {
    frame_();
    ++framesRun_;
    ++ran;
  }
  return ran;
}

bool Presenter::drawIfChanged(double nowMs, bool ran, Pass& pass) {
  // The picture changes only with a game frame, input, a lost picture or the
  // caret's blink, so nothing is drawn more often than the game runs.
  // Glows, flashes and walking are drawing-time motion: they keep the
  // picture changing although the display list stands still, drawn with the
  // game's frames; the sky only when it comes to its next step. Paused, the
  // picture stands still under its overlay.
  const auto drawMs = static_cast<std::uint64_t>(std::max(0.0, nowMs));
  const bool caretShown = caretPhase(nowMs) && platform_.input.focusedField().has_value();
  const std::uint64_t signature = ran || changed_ || !drawn_ ? platform_.display.signature() : drawnSignature_;
  changed_ = false;
  const bool moving = ran && painter_.changesBy(drawMs);
  const PauseControl::View pauseView = platform_.pause.view();
  const bool wanted = !drawn_ || lost_ || signature != drawnSignature_ || caretShown != caretDrawn_ || moving ||
                      pauseView != drawnPause_ || host_.pictureWaits();
  if (!wanted) return false;
  // A new scene shows once its art is made, the last picture staying up
  // meanwhile, so no frame waits for it; a few frames at most.
  if (artWaits_ < kMostArtWaits && !host_.readyToShow(platform_.display, nowMs + kSlackMs)) {
    ++artWaits_;
    lost_ = true;
    return false;
  }
  artWaits_ = 0;
  drawn_ = true;
  lost_ = false;
  caretDrawn_ = caretShown;
  drawnSignature_ = signature;
  drawnPause_ = pauseView;
  host_.show(paint(drawMs));
  pass.shown = host_.nowMs();
  pass.drawn = true;
  return true;
}

std::int64_t Presenter::wakeFrame(double nowMs, bool quiet) const {
  std::int64_t wake = framesRun_ + 1;
  if (!quiet) return wake;
  // With the picture up and nothing going on, through the frames in which
  // nothing can happen, which then run on waking, in order.
  const std::optional<std::int64_t> dueMs = platform_.scheduler.nextDueMs();
  const bool caret = platform_.input.focusedField().has_value();
  for (; wake < framesRun_ + kFramesPerSecond; ++wake) {
    // Frame `wake` runs the game clock's frame `clockFrame`.
    const std::int64_t clockFrame = platform_.clock.frame() + (wake - framesRun_);
    if (dueMs && GameClock::frameEndMs(clockFrame) >= *dueMs) break;
    const double at = std::max(frameAt(wake), nowMs);
    if (caret && std::floor(at / 500) != std::floor(nowMs / 500)) break;  // the caret blinks
    if (painter_.changesBy(static_cast<std::uint64_t>(at))) break;         // the sky steps
  }
  return wake;
}

Presenter::Pass Presenter::pass() {
  Pass pass;
  pass.woke = host_.nowMs();
  if (platform_.pause.away()) {
    pass.halted = true;
    pass.waitMs = kHaltedWaitMs;
    pass.framesDone = pass.shown = pass.done = pass.woke;
    return pass;
  }
  pass.framesRun = runFrames(pass.woke);
  if (pass.framesRun > 0) host_.framesRan();
  pass.framesDone = pass.shown = host_.nowMs();
  drawIfChanged(pass.framesDone, pass.framesRun > 0, pass);
  if (platform_.pause.halted()) {
    // Nothing runs: the host waits for the player.
    pass.halted = true;
    pass.waitMs = kHaltedWaitMs;
    pass.done = host_.nowMs();
    return pass;
  }
  const double until = frameAt(framesRun_ + 1) - kSlackMs;
  const bool spareBusy = host_.spareTime({until, drawn_, framesRun_ > kFramesPerSecond});
  const double now = host_.nowMs();
  const bool quiet = drawn_ && !lost_ && !host_.pictureWaits() && !spareBusy && !platform_.input.hasQueued() &&
                     !platform_.scheduler.hasUpdates();
  const std::int64_t wake = wakeFrame(now, quiet);
  quietThrough_ = wake - 1;
  pass.done = now;
  pass.waitMs = waitMsUntil(now, frameAt(wake));
  return pass;
}

}  // namespace vh
