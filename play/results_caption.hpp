#pragma once

#include <optional>
#include <string>

namespace vh {

// How a round came to its results.
enum class RoundEnd { Cleared, OutOfLives, TargetNotReached, OutOfTime };

// The one rule for it: cleared with lives left and the target met, in a round
// that can be cleared at all (a fight is won in play, so its results are
// always lost: out of lives, or else out of time).
RoundEnd roundEnd(bool canClear, int score, int target, int lives);

// How a lost fight went, which its results say instead of calls it never
// made: the bombs that went off, and how much health the boss kept.
struct FightSummary {
  int bombsWentOff = 0;
  int health = 0, maxHealth = 1;
};

// What the results say under the stamp: why the round ended (cleared: the
// score against the target), then the right and wrong calls counted; a
// fight's on one line, why and how it went.
struct RoundSummary {
  RoundEnd end = RoundEnd::Cleared;
  int score = 0, target = 0;
  int rights = 0, wrongs = 0;
  std::optional<FightSummary> fight;
};
std::string resultsCaption(const RoundSummary& summary);

}  // namespace vh
