#pragma once

#include <cstdint>

#include "platform/display_list.hpp"
#include "platform/scheduler.hpp"
#include "runes/runes_on_screen.hpp"

namespace vh {

class StageFrame;

// The power-ups of a timed stage: a 5% chance on every correct judgement
// that a rune floats across the screen, to be tapped for a life, double
// score or 15 more seconds. One design for all nine stages; the stage's
// table row gives what differs.
class StageRunes {
 public:
  explicit StageRunes(StageFrame& stage) : stage_(stage), onScreen_(stage) {}

  // The roll made after each correct judgement.
  void roll();
  int lastRoll() const { return lastRoll_; }

 private:
  enum Kind { Life = 1, DoubleScore = 2, Time = 3 };

  void release();
  void move(ObjectId rune, int corner);
  void collect(ObjectId rune, int kind);
  void startDoubleScorePeriod();
  // Bonus of a collected rune: 50 + combo, doubled while double score runs.
  void addBonus(bool doubled);

  StageFrame& stage_;
  int lastRoll_ = 0;
  RunesOnScreen onScreen_;
};

}  // namespace vh
