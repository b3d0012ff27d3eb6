#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/input.hpp"

namespace vh {

// The player's pause: a button in the top bar while the game says a round is
// in play, and an overlay with Resume. Both are drawn by the renderers over
// the picture and are no display objects, so no rule and no scenario target
// ever sees them; their touches are taken here, before the game's dispatcher.
// While paused, or away (the app in the background), no game frames run and
// the sounds hold: the backend's one halt path does both, whichever the reason.
class PauseControl {
 public:
  struct Rect {
    double x, y, w, h;
    constexpr bool contains(double px, double py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  };
  // In the top bar right of the clock, where no stage or fight places
  // anything, and clear of the results' home button (925..1015 across), so
  // a touch meant for the one never lands on the other.
  static constexpr Rect kButton{842, 14, 66, 66};
  static constexpr Rect kResume{392, 262, 240, 76};
  // Where a finger counts as on them: a margin round the drawn button, so
  // each is at least 9 mm (85 stage px) on a 6-inch phone.
  static constexpr double kTouchMargin = 10;
  static constexpr Rect kButtonTouch{kButton.x - kTouchMargin, kButton.y - kTouchMargin,
                                     kButton.w + 2 * kTouchMargin, kButton.h + 2 * kTouchMargin};
  static constexpr Rect kResumeTouch{kResume.x - kTouchMargin, kResume.y - kTouchMargin,
                                     kResume.w + 2 * kTouchMargin, kResume.h + 2 * kTouchMargin};

  // What the renderers draw.
  struct View {
    bool button = false;  // the pause button
    bool paused = false;  // the dimmed picture and Resume
    bool operator==(const View&) const = default;
  };

  // The game's answer to "may the player pause now?"; none: never.
  void setPausable(std::function<bool()> pausable) { pausable_ = std::move(pausable); }
  // The backend's halt path: called with true when frames and sounds must
  // stop, false when they go on.
  void setHaltPath(std::function<void(bool halted)> path) { haltPath_ = std::move(path); }

  bool pausableNow() const { return pausable_ && pausable_(); }
  bool paused() const { return paused_; }
  bool away() const { return away_; }
  // No game frames run and the sounds hold.
  bool halted() const { return paused_ || away_; }

  // Pauses when a round is in play; false when there is nothing to pause.
  bool pause();
  // False when the game was not paused.
  bool resume();
  // Escape or P on a keyboard: pauses or resumes; false when it did neither.
  bool toggle();
  // The app went to the background (or came back). A pause stays on return.
  void setAway(bool away);

  // Whether the record is the control's, in which case the game never gets it:
  // a gesture that began on the pause button, anything while paused (a release
  // on Resume resumes), a bare tap or click on either. Records aimed at an
  // object are the game's unless paused.
  bool takes(const InputRecord& r);

  View view() const { return View{.button = pausableNow() && !paused_, .paused = paused_}; }

 private:
  void haltChanged(bool wasHalted);

  std::function<bool()> pausable_;
  std::function<void(bool)> haltPath_;
  bool paused_ = false;
  bool away_ = false;
  bool held_ = false;  // a press the control took: its moves and its release are the control's too
};

// How the pause is drawn, the same in every renderer (stage px, 0xRRGGBBAA).
struct PauseLook {
  static constexpr std::uint32_t kButtonFill = 0x1f2a44ff, kButtonLine = 0x4fa3e0ff, kBars = 0xeef5fbff;
  static constexpr double kCorner = 16, kLine = 3;
  // The two bars of the icon, as strokes with round ends, from the button's middle.
  static constexpr double kBarGap = 10, kBarHalfHeight = 15, kBarWidth = 10;
  static constexpr std::uint32_t kDim = 0x1f2a44b8;  // over the whole stage while paused
  static constexpr std::uint32_t kResumeFill = 0x3cb371ff, kResumeLine = 0xffffffff, kResumeText = 0xffffffff;
  static constexpr int kResumeTextSize = 34;
  static constexpr const char* kResumeCaption = "Resume";
  static constexpr const char* kFont = "Quicksand";
};

}  // namespace vh
