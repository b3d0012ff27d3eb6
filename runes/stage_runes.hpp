#pragma once

#include <cstdint>
#include <map>

#include "platform/display_list.hpp"
#include "platform/scheduler.hpp"

namespace vh {

class StageFrame;

// The power-ups of a timed stage: a 5% chance on every correct judgement
// that a rune floats across the screen, to be tapped for a life, double
// score or 15 more seconds. One design for all nine stages; the stage's
// table row gives what differs.
class StageRunes {
 public:
  explicit StageRunes(StageFrame& stage) : stage_(stage) {}

  // The roll made after each correct judgement.
  void roll();
  int lastRoll() const { return lastRoll_; }

 private:
  enum Kind { Life = 1, DoubleScore = 2, Time = 3 };

  void release();
  void move(ObjectId rune, int corner);
  void collect(ObjectId rune, int kind);
  // Takes the rune off the screen with its motion and handler.
  void take(ObjectId rune);
  void startDoubleScorePeriod();
  // Bonus of a collected rune: 50 + combo, doubled while double score runs.
  void addBonus(bool doubled);

  StageFrame& stage_;
  int lastRoll_ = 0;
  std::map<ObjectId, UpdateId> motions_;  // runes on screen
};

}  // namespace vh
