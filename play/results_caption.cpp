/*
 * Decides how a round ended and words that for the results.
 */
#include "play/results_caption.hpp"

#include <array>
#include <string_view>

namespace vh {

namespace {
// By RoundEnd; a cleared round shows its score instead.
constexpr std::array<std::string_view, 4> kWhy = {"", "Out of lives", "Target not reached", "Out of time"};
}  // namespace

RoundEnd roundEnd(bool canClear, int score, int target, int lives) {
  // Lives come first: with none left, 1600 points against a target of 1500 still give OutOfLives.
  if (lives <= 0) return RoundEnd::OutOfLives;
  if (!canClear) return RoundEnd::OutOfTime;
  return score >= target ? RoundEnd::Cleared : RoundEnd::TargetNotReached;
}

std::string resultsCaption(const RoundSummary& s) {
  // The enum's value is the index into kWhy, so both must keep the same order.
  std::string why = s.end == RoundEnd::Cleared ? std::to_string(s.score) + " / " + std::to_string(s.target)
                                               : std::string(kWhy[static_cast<std::size_t>(s.end)]);
  return why + "\nRight " + std::to_string(s.rights) + " \u00b7 Wrong " + std::to_string(s.wrongs);
}

}  // namespace vh
