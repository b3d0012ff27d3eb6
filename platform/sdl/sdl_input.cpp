/*
 * Turns SDL's mouse, finger and keyboard events into InputRecords, with pointer positions in stage
 * coordinates. translate sends each pointer event to mouse or finger, and both share owner_, so
 * one pointer at a time drives the game: a left press or a touch takes ownership, moves and
 * releases pass only from the owner, and the release gives it back. The last press of each sort is
 * remembered too, so that one press reported through both devices counts once. Typing goes through
 * typingRecord, which keeps no state and does not look at who owns the pointer.
 */
#include "platform/sdl/sdl_input.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/stage.hpp"

namespace vh {

// SDL gives finger positions as fractions of the window, so they are scaled to the fit's size
// first: 0.5 across a width of 1280 is pixel 640. A touch beyond the stage is clamped onto its
// edge.
StagePoint stagePointFromTouch(float nx, float ny, const ScreenFit& fit) {
  const double x = fit.stageX(static_cast<double>(nx) * fit.w), y = fit.stageY(static_cast<double>(ny) * fit.h);
  return {std::clamp(x, 0.0, static_cast<double>(kStageWidth)), std::clamp(y, 0.0, static_cast<double>(kStageHeight))};
}

// Mouse positions are already in window pixels. The result is cut towards zero to whole stage
// units, 12.9 to 12, and unlike a touch it is not clamped here.
StagePoint stagePointFromMouse(int x, int y, const ScreenFit& fit) {
  return {std::trunc(fit.stageX(x)), std::trunc(fit.stageY(y))};
}

// An id of 0, or one SDL no longer knows, falls back to window_. Without a usable size the stage's
// own size is taken, so fitStage is never given a zero or negative one.
ScreenFit PointerTranslator::fitIn(std::uint32_t windowId) const {
  SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr;
  if (window == nullptr) window = window_;
  int w = 0, h = 0;
  if (window != nullptr) SDL_GetWindowSize(window, &w, &h);
  return w > 0 && h > 0 ? fitStage(w, h) : fitStage(kStageWidth, kStageHeight);
}

// The times are unsigned 32-bit, so they are widened to signed before subtracting: a press stamped
// 1000 against an earlier one stamped 1010 gives -10, not a huge number. Both limits are
// inclusive, and the order of the two presses does not matter.
bool PointerTranslator::echoes(const std::optional<Press>& earlier, std::uint32_t at, double x, double y) {
  if (!earlier) return false;
  const std::int64_t dt = static_cast<std::int64_t>(at) - static_cast<std::int64_t>(earlier->at);
  return std::abs(dt) <= kEchoMs && std::hypot(x - earlier->x, y - earlier->y) <= kEchoDistance;
}

// Gives up the pointer without a Release record; later moves and the lift of a press still held
// are then dropped. The remembered presses and mouse position stay, so echoes are still recognised
// and the wheel still has a place to aim.
void PointerTranslator::reset() { owner_ = Owner::None; }

std::optional<InputRecord> PointerTranslator::translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_MOUSEBUTTONUP: return mouse(e);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return finger(e);
    default: return std::nullopt;
  }
}

std::optional<InputRecord> PointerTranslator::mouse(const SDL_Event& e) {
  using Kind = InputRecord::Kind;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
      // SDL's own mouse copy of a touch: the finger events already say it.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      const StagePoint p = stagePointFromMouse(e.button.x, e.button.y, fitIn(e.button.windowID));
      const double x = p.x, y = p.y;
      if (owner_ != Owner::None) return std::nullopt;
      // An echo returns before taking ownership, so the motion and button-up that follow it are
      // dropped as well.
      if (echoes(lastFingerPress_, e.button.timestamp, x, y)) return std::nullopt;
      owner_ = Owner::Mouse;
      lastMousePress_ = Press{e.button.timestamp, x, y};
      mouseAt_ = StagePoint{x, y};
      return InputRecord{.kind = Kind::Press, .x = x, .y = y};
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      // Kept up to date even with no button held, because the wheel aims at it.
      mouseAt_ = stagePointFromMouse(e.motion.x, e.motion.y, fitIn(e.motion.windowID));
      // No hover: a touch screen has none, and the game should not tell them apart.
      if (owner_ != Owner::Mouse) return std::nullopt;
      return InputRecord{.kind = Kind::Move, .x = mouseAt_->x, .y = mouseAt_->y};
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      // SDL: y > 0 is away from the player, towards earlier rows; flipped
      // (natural) scrolling reports the opposite sign.
      const int away = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      // SDL maps motion through the letterbox but not the wheel's own
      // position (window pixels): use where the mouse last moved, and drop a
      // turn before the mouse was ever seen rather than aim it wrongly.
      if (away == 0 || !mouseAt_) return std::nullopt;
      const StagePoint at = *mouseAt_;
      // Steps count towards later rows: one notch away from the player, y = 1, gives -1; the same
      // turn reported flipped, y = -1, also gives -1.
      return InputRecord{.kind = Kind::Wheel, .x = at.x, .y = at.y, .steps = -away};
    }
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      if (owner_ != Owner::Mouse) return std::nullopt;
      owner_ = Owner::None;
      const StagePoint p = stagePointFromMouse(e.button.x, e.button.y, fitIn(e.button.windowID));
      return InputRecord{.kind = Kind::Release, .x = p.x, .y = p.y};
    }
    default:
      return std::nullopt;
  }
}

std::optional<InputRecord> PointerTranslator::finger(const SDL_Event& e) {
  using Kind = InputRecord::Kind;
  switch (e.type) {
    case SDL_FINGERDOWN: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;  // SDL's touch copy of the mouse
      const StagePoint p = stagePointFromTouch(e.tfinger.x, e.tfinger.y, fitIn(e.tfinger.windowID));
      const std::optional<Press> mouseBefore = lastMousePress_;
      // Noted before the checks below, so even a finger press that is dropped can mark a following
      // mouse press as its echo.
      lastFingerPress_ = Press{e.tfinger.timestamp, p.x, p.y};
      if (owner_ != Owner::None) return std::nullopt;
      if (echoes(mouseBefore, e.tfinger.timestamp, p.x, p.y)) return std::nullopt;
      owner_ = Owner::Finger;
      touch_ = e.tfinger.touchId;
      finger_ = e.tfinger.fingerId;
      return InputRecord{.kind = Kind::Press, .x = p.x, .y = p.y};
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // A finger is known by its device and its id together; a second finger moving or lifting
      // must not drag or end the first one's press.
      if (owner_ != Owner::Finger || e.tfinger.touchId != touch_ || e.tfinger.fingerId != finger_) return std::nullopt;
      const StagePoint p = stagePointFromTouch(e.tfinger.x, e.tfinger.y, fitIn(e.tfinger.windowID));
      if (e.type == SDL_FINGERUP) {
        owner_ = Owner::None;
        return InputRecord{.kind = Kind::Release, .x = p.x, .y = p.y};
      }
      return InputRecord{.kind = Kind::Move, .x = p.x, .y = p.y};
    }
    default:
      return std::nullopt;
  }
}

std::optional<InputRecord> typingRecord(const SDL_Event& e) {
  if (e.type == SDL_TEXTINPUT) return InputRecord{.kind = InputRecord::Kind::Text, .text = e.text.text};
  // Repeats are let through here, so a held Backspace goes on erasing.
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE) return InputRecord{.kind = InputRecord::Kind::Erase};
  // One press, one submit: a held Enter's repeats would send the name again.
  const bool enter = e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER);
  if (enter && e.key.repeat == 0) return InputRecord{.kind = InputRecord::Kind::Submit};
  return std::nullopt;
}

}  // namespace vh
