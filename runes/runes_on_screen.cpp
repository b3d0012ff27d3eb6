/*
 * Ties each floating sprite to its per-frame callback through one map, so a rune counts as on
 * screen just while its motion is registered. release adds the entry; take detaches the motion
 * before the sprite it moves is removed.
 */
#include "runes/runes_on_screen.hpp"

#include "stages/stage_frame.hpp"

namespace vh {

ObjectId RunesOnScreen::release(const std::string& assetClass, double x, double y,
                                std::function<void(ObjectId)> collect, std::function<void(ObjectId)> motion) {
  const ObjectId rune = stage_.addSprite(assetClass, x, y);
  DisplayObject* o = stage_.sprite(rune);
  o->input.answersAtPress = true;  // it moves: it answers at the press
  auto onCollect = [rune, collect = std::move(collect)] { collect(rune); };
  if (stage_.answersTap()) o->input.tap = onCollect;
  else o->input.click = onCollect;
  motions_[rune] = stage_.onFrame([rune, motion = std::move(motion)] { motion(rune); });
  return rune;
}

void RunesOnScreen::take(ObjectId rune) {
  // A rune with no entry has no motion left to detach.
  auto it = motions_.find(rune);
  if (it != motions_.end()) {
    stage_.detachFrame(it->second);
    motions_.erase(it);
  }
  stage_.removeSprite(rune);
}

}  // namespace vh
