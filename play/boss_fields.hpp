#pragma once

namespace vh {

// One boss's fight fields. They belong to the game, not to the scene: the
// set-up resets most of them, but the destination is kept from the previous
// fight against the same boss.
struct BossFields {
  int maxHP = 0;
  int currentHP = 0;
  double percentHP = 1;
  int secondsLeft = 0;  // the boss clock
  int secondsBoss = 0;
  int HighW = 0, HighH = 0, LowW = 0, LowH = 0;
  int destinationX = 0, destinationY = 0;  // Boss 3: the first point of a route
  int destinationX2 = 0, destinationY2 = 0;
  int destinationX3 = 0, destinationY3 = 0;
  int DBombX = 0, DBombY = 0;
  int TeleX = 0, TeleY = 0;
  int walkX = 0, walkY = 0;
  int chance = 0;
  bool doubleScoreOn = false;   // a double-score rune's period runs
  bool doubleDamageOn = false;  // a double-damage rune's period runs
};

}  // namespace vh
