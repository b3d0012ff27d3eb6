#pragma once


#include "platform/display_list.hpp"
#include "platform/scheduler.hpp"
#include "runes/runes_on_screen.hpp"

namespace vh {

class BossFight;

// The power-ups of a boss fight: a 2% roll on every tap on the boss and on
// every tapped bomb. Runes enter from the middle of an edge, cross the
// screen at 25 px a frame and give a life, double damage, double score or 15
// more seconds on the boss clock. One design for the three bosses.
class BossRunes {
 public:
  enum Kind { Life = 1, DoubleDamage = 2, DoubleScore = 3, Time = 4 };

  explicit BossRunes(BossFight& fight);

  void roll();
  std::size_t onScreen() const { return onScreen_.size(); }

 private:
  void release();
  void move(ObjectId rune, int side);
  void collect(ObjectId rune, int kind);
  // A 14 s period of double damage or double score.
  void startPeriod(Kind kind);
  void addBonus();
  bool healthGone() const;

  BossFight& fight_;
  RunesOnScreen onScreen_;
};

}  // namespace vh
