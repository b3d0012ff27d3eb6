#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/display_list.hpp"
#include "platform/scheduler.hpp"

namespace vh {

class StageFrame;

// The runes floating on a stage or in a fight, each with its per-frame
// motion: what both rune designs keep alike.
class RunesOnScreen {
 public:
  explicit RunesOnScreen(StageFrame& stage) : stage_(stage) {}

  // Puts a rune of this class on screen at (x, y): it answers at the press,
  // as it moves, with collect, by tap or click as the stage takes input, and
  // moves by motion each frame until it is taken.
  ObjectId release(const std::string& assetClass, double x, double y, std::function<void(ObjectId)> collect,
                   std::function<void(ObjectId)> motion);
  // Takes the rune off the screen with its motion and handler.
  void take(ObjectId rune);
  bool contains(ObjectId rune) const { return motions_.contains(rune); }
  std::size_t size() const { return motions_.size(); }

 private:
  StageFrame& stage_;
  std::map<ObjectId, UpdateId> motions_;
};

}  // namespace vh
