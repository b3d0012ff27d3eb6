#pragma once

#include <functional>
#include <map>

#include "platform/display_list.hpp"
#include "platform/scheduler.hpp"

namespace vh {

class StageFrame;

// The runes floating on a stage or in a fight, each with its per-frame
// motion: what both rune designs keep alike.
class RunesOnScreen {
 public:
  explicit RunesOnScreen(StageFrame& stage) : stage_(stage) {}

  // Attaches the rune's motion and keeps it until the rune is taken.
  void add(ObjectId rune, std::function<void()> motion);
  // Takes the rune off the screen with its motion and handler.
  void take(ObjectId rune);
  bool contains(ObjectId rune) const { return motions_.contains(rune); }
  std::size_t size() const { return motions_.size(); }

 private:
  StageFrame& stage_;
  std::map<ObjectId, UpdateId> motions_;
};

}  // namespace vh
