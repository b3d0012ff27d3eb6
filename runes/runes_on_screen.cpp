#include "runes/runes_on_screen.hpp"

#include "stages/stage_frame.hpp"

namespace vh {

void RunesOnScreen::add(ObjectId rune, std::function<void()> motion) {
  motions_[rune] = stage_.onFrame(std::move(motion));
}

void RunesOnScreen::take(ObjectId rune) {
  auto it = motions_.find(rune);
  if (it != motions_.end()) {
    stage_.detachFrame(it->second);
    motions_.erase(it);
  }
  stage_.removeSprite(rune);
}

}  // namespace vh
