/*
 * Combines two reasons to halt, the player's pause and the app being away, and decides which input
 * records belong to the pause. Each change compares halted() before and after, so the halt path
 * hears only of real transitions: pausing while away calls nothing. A press is tracked in held_,
 * which pause() and resume() clear so that it can't carry over from one state to the other.
 */
#include "platform/core/pause_control.hpp"

namespace vh {

bool PauseControl::pause() {
  if (paused_ || !pausableNow()) return false;
  const bool was = halted();
  paused_ = true;
  held_ = false;
  haltChanged(was);
  return true;
}

bool PauseControl::resume() {
  if (!paused_) return false;
  const bool was = halted();
  paused_ = false;
  held_ = false;
  haltChanged(was);
  return true;
}

bool PauseControl::toggle() { return paused_ ? resume() : pause(); }

void PauseControl::setAway(bool away) {
  if (away == away_) return;
  const bool was = halted();
  away_ = away;
  haltChanged(was);
}

void PauseControl::haltChanged(bool wasHalted) {
  if (halted() != wasHalted && haltPath_) haltPath_(halted());
}

bool PauseControl::takes(const InputRecord& r) {
  using Kind = InputRecord::Kind;
  const bool pointer = r.kind == Kind::Press || r.kind == Kind::Move || r.kind == Kind::Release ||
                       r.kind == Kind::Tap || r.kind == Kind::Click;
  if (paused_) {
    if (!pointer || r.target) return true;
    if (r.kind == Kind::Press) held_ = kResumeTouch.contains(r.x, r.y);
    const bool onResume = kResumeTouch.contains(r.x, r.y);
    // A release counts only when its press also began on Resume, so a finger already down when the
    // pause came can't end it by lifting there.
    if ((r.kind == Kind::Release && held_ && onResume) || ((r.kind == Kind::Tap || r.kind == Kind::Click) && onResume)) {
      resume();
    }
    if (r.kind == Kind::Release) held_ = false;
    return true;
  }
  if (!pointer || r.target) return false;
  if (held_) {
    if (r.kind == Kind::Move) return true;
    // A release off the button is still taken but pauses nothing; a new press falls through and is
    // judged afresh.
    held_ = false;
    if (r.kind == Kind::Release) {
      if (kButtonTouch.contains(r.x, r.y)) pause();
      return true;
    }
  }
  if (!kButtonTouch.contains(r.x, r.y) || !pausableNow()) return false;
  if (r.kind == Kind::Press) {
    held_ = true;
    return true;
  }
  if (r.kind == Kind::Tap || r.kind == Kind::Click) {
    pause();
    return true;
  }
  // A move or release that comes onto the button without its press is the game's.
  return false;
}

}  // namespace vh
