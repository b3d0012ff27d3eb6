#include "platform/web/pointer_owner.hpp"

namespace vh {

std::optional<InputRecord> PointerOwner::translate(Phase phase, int pointerId, double x, double y) {
  using Kind = InputRecord::Kind;
  if (phase == Phase::Down) {
    if (owner_) return std::nullopt;
    owner_ = pointerId;
    return InputRecord{.kind = Kind::Press, .x = x, .y = y};
  }
  // No hover: a touch screen has none, and the game should not tell them apart.
  if (owner_ != pointerId) return std::nullopt;
  switch (phase) {
    case Phase::Move:
      return InputRecord{.kind = Kind::Move, .x = x, .y = y};
    case Phase::Up:
      owner_.reset();
      return InputRecord{.kind = Kind::Release, .x = x, .y = y};
    default:
      owner_.reset();
      return InputRecord{.kind = Kind::Release, .x = kNowhere, .y = kNowhere};
  }
}

}  // namespace vh
