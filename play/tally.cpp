/*
 * Applies points, combo and lives to the shared game state; an award raises the combo first, so
 * award 50 at combo 4 adds 55, or 110 while double score runs.
 */
#include "play/tally.hpp"

#include <algorithm>

namespace vh {

void Tally::comboUp() {
  if (s_.combo < 99) ++s_.combo;  // the combo never goes past 99
}

void Tally::right(int award) {
  ++rights_;
  bonus(award);
}

void Tally::bonus(int award) {
  comboUp();
  s_.score += (award + s_.combo) * (doubleScore() ? 2 : 1);
}

void Tally::wrong(const Loss& loss) {
  ++wrongs_;
  s_.score -= loss.points;
  if (loss.floorAtZero) s_.score = std::max(0, s_.score);
  s_.combo = 0;
  if (loss.costsLife) s_.lives = std::max(0, s_.lives - 1);
}

void Tally::loseLife() {
  s_.combo = 0;
  s_.lives = std::max(0, s_.lives - 1);
}

void Tally::gainLife() {
  if (s_.lives < kMostLives) s_.lives += 1;
}

void Tally::startDoubleScore(int award) {
  comboUp();
  // The fixed factor ignores the flag, so a second rune taken during a period also pays twice, not
  // four times.
  s_.score += 2 * (award + s_.combo);
  doubleScoreOn_ = true;
}

}  // namespace vh
