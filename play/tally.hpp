#pragma once

#include "play/game_state.hpp"

namespace vh {

// The scoring rules of every stage and fight, in one place: nothing else
// writes the score, the combo or the lives.
class Tally {
 public:
  static constexpr int kMostLives = 3;
  static constexpr int kAward = 100;   // a right call in a stage: 100 + combo
  static constexpr int kPenalty = 50;

  // What a wrong call costs.
  struct Loss {
    int points = kPenalty;
    bool floorAtZero = true;  // the score never falls below 0
    bool costsLife = true;
  };

  // The double-score flag lives with the round (a fight keeps it among its
  // fields); the tally reads and sets it.
  Tally(GameState& state, bool& doubleScoreOn) : s_(state), doubleScoreOn_(doubleScoreOn) {}

  // A right call: the combo grows (up to 99), then award + combo is added,
  // twice while double score runs.
  void right(int award);
  // A rune taken: scored as a right call, but no call was made, so the
  // results do not count it.
  void bonus(int award);
  // A wrong call: points off, the combo gone, and usually a life.
  void wrong(const Loss& loss);
  // A life gone without a call (a bomb, a tray left too long): the combo
  // goes with it; the lives never fall below 0.
  void loseLife();
  // A life rune: one more life, never above three.
  void gainLife();
  // The double-score rune: a right call's points twice over, never doubled
  // themselves, and double score from then on.
  void startDoubleScore(int award);
  void endDoubleScore() { doubleScoreOn_ = false; }
  bool doubleScore() const { return doubleScoreOn_; }
  // The combo the player had, added as points (a legal tray in the good bin
  // in some countries).
  void addComboAsPoints() { s_.score += s_.combo; }

  int score() const { return s_.score; }
  int combo() const { return s_.combo; }
  int lives() const { return s_.lives; }
  // The right and wrong calls of this round so far, for the results to show.
  int rights() const { return rights_; }
  int wrongs() const { return wrongs_; }

 private:
  void comboUp();

  GameState& s_;
  bool& doubleScoreOn_;
  int rights_ = 0, wrongs_ = 0;
};

}  // namespace vh
