#pragma once

#include <optional>

#include "platform/core/input.hpp"

namespace vh {

// Turns the page's pointer events (already at stage coordinates) into the
// game's press / move / release, as the desktop does with fingers and the
// mouse: one pointer at a time, the first down holds it until it lets go,
// and every other finger meanwhile is ignored. Plain C++, no browser.
class PointerOwner {
 public:
  enum class Phase { Down, Move, Up, Cancel };

  // A cancelled gesture (the browser took the pointer away) lets go off the
  // stage, so it clicks nothing.
  static constexpr double kNowhere = -1e6;

  std::optional<InputRecord> translate(Phase phase, int pointerId, double x, double y);
  // Forgets the pointer being held (the page was hidden mid-gesture).
  void reset() { owner_.reset(); }
  bool holding() const { return owner_.has_value(); }

 private:
  std::optional<int> owner_;
};

}  // namespace vh
