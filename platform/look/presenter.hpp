#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/look/paint_list.hpp"
#include "platform/look/painter.hpp"
#include "platform/core/platform.hpp"

namespace vh {

// What a backend does for the presenter: tells the time, puts a paint list
// on the screen, and works in the time a pass leaves over.
class PresenterHost {
 public:
  virtual ~PresenterHost() = default;
  // The backend's steady clock, in ms.
  virtual double nowMs() = 0;
  // Replays the list and puts it on the screen.
  virtual void show(const PaintList& list) = 0;
  // Whether the picture can go up now, using the time until untilMs to get
  // ready (a new scene's art); the last picture stays up meanwhile.
  virtual bool readyToShow(const DisplayList&, double /*untilMs*/) { return true; }
  // Whether the last picture left out something still coming: it is drawn again.
  virtual bool pictureWaits() { return false; }
  // After a pass's game frames ran.
  virtual void framesRan() {}
  // Each pass not halted: work aside until untilMs (nothing once it is
  // past; nothing before the first picture is up). titlesIn: a second of
  // play has gone by since frames were counted. True while work is left.
  struct Spare {
    double untilMs;
    bool pictureUp;
    bool titlesIn;
  };
  virtual bool spareTime(const Spare&) { return false; }
  // The halt path, on the way in and out: the backend lets go of a pointer held down.
  virtual void halted(bool /*on*/) {}
};

// The game's loop, written once for every backend (the desktop's and the
// browser's executors only do timing): each pass runs the game frames due
// at 30 per second of the host's time (at most a few after a stall; frames
// slept through on purpose are all run), draws when the picture changed
// (the display list, the caret's blink, drawing-time motion, the pause
// view, a picture lost), leaves the rest of the frame to work aside, and
// says how long the host may sleep: through frames in which nothing can
// happen when all is quiet. While halted (away or paused) no frames run
// and sounds are held. Input comes in through offer(), pause first.
class Presenter {
 public:
  using Frame = std::function<void()>;
  Presenter(Platform& platform, PresenterHost& host, Frame frame);
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // What a pass did, on the host's clock.
  struct Pass {
    double woke = 0, framesDone = 0, shown = 0, done = 0;
    int framesRun = 0;
    bool drawn = false;
    bool halted = false;  // away or paused: nothing ran
    int waitMs = 0;       // how long the host may sleep now, waking early for input
  };
  Pass pass();

  // The one way in for a player's input (Platform::offer).
  void offer(const InputRecord& r);
  // The screen lost its picture (shown, resized, reset, art arrived): drawn again.
  void pictureLost() { lost_ = true; }
  // The game's clock waits for the host: the frames due now are those run so far.
  void holdClock();

  // The picture as it stands, at this drawing time: what a pass shows, for shots.
  const PaintList& paint(std::uint64_t drawMs);
  Painter& painter() { return painter_; }

 private:
  std::int64_t framesDue(double nowMs) const;
  double frameAt(std::int64_t n) const;
  int runFrames(double nowMs);
  bool drawIfChanged(double nowMs, bool ran, Pass& pass);
  // The frame to wake at: the next, or past the quiet ones.
  std::int64_t wakeFrame(double nowMs, bool quiet) const;
  void restart();

  Platform& platform_;
  PresenterHost& host_;
  Frame frame_;
  Painter painter_;
  double paceStart_ = 0;           // host ms when frame counting (re)started
  std::int64_t framesRun_ = 0;     // game frames run since then
  std::int64_t quietThrough_ = 0;  // the last frame slept through, nothing being due in it
  bool drawn_ = false;
  bool lost_ = true;
  bool changed_ = false;  // input offered since the last pass
  bool caretDrawn_ = false;
  std::uint64_t drawnSignature_ = 0;
  PauseControl::View drawnPause_;
  int artWaits_ = 0;  // passes a new scene's picture waited for its art
  ObjectId restingSky_ = 0;  // the sky last logged as come to rest
};

// What a picture of the game shows besides its display list, at this
// drawing time: the focused field's caret in its blink, the pause. The loop's
// pictures and the headless game's shots are painted from it alike.
PaintState paintStateOf(const Platform& platform, std::uint64_t drawMs);
// The picture painted at once, as a first draw paints it: only the effects
// the last frame told.
PaintList paintAtOnce(const Platform& platform, std::uint64_t drawMs);

// Whole ms to sleep from nowMs until dueMs, rounded up so the loop sleeps
// rather than spins, at most a second; 0 once due.
int waitMsUntil(double nowMs, double dueMs);

}  // namespace vh
