#pragma once

#include <string>

namespace vh {

// How a round came to its results.
enum class RoundEnd { Cleared, OutOfLives, TargetNotReached, OutOfTime };

// The one rule for it: cleared with lives left and the target met, in a round
// that can be cleared at all (a fight is won in play, so its results are
// always lost: out of lives, or else out of time).
RoundEnd roundEnd(bool canClear, int score, int target, int lives);

// What the results say under the stamp: why the round ended (cleared: the
// score against the target), then the right and wrong calls counted.
struct RoundSummary {
  RoundEnd end = RoundEnd::Cleared;
  int score = 0, target = 0;
  int rights = 0, wrongs = 0;
};
std::string resultsCaption(const RoundSummary& summary);

}  // namespace vh
