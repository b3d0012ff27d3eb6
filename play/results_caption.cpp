#include "play/results_caption.hpp"

#include <algorithm>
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

namespace {

// Out of lives: the bombs did it. Out of time: how far the boss was from beaten.
std::string howTheFightWent(RoundEnd end, const FightSummary& f) {
  if (end == RoundEnd::OutOfLives) {
    if (f.bombsWentOff <= 0) return "";
    return std::to_string(f.bombsWentOff) + (f.bombsWentOff == 1 ? " bomb went off" : " bombs went off");
  }
  if (f.health <= 0) return "One more hit would have won";
  // Rounded up: a boss with any health left is never shown at 0%.
  const int percent = (f.health * 100 + f.maxHealth - 1) / std::max(f.maxHealth, 1);
  return "Boss at " + std::to_string(std::min(percent, 100)) + "% health";
}

}  // namespace

std::string resultsCaption(const RoundSummary& s) {
  std::string why = s.end == RoundEnd::Cleared ? std::to_string(s.score) + " / " + std::to_string(s.target)
                                               : std::string(kWhy[static_cast<std::size_t>(s.end)]);
  if (s.fight) {
    const std::string how = howTheFightWent(s.end, *s.fight);
    return how.empty() ? why : why + " \u00b7 " + how;
  }
  return why + "\nRight " + std::to_string(s.rights) + " \u00b7 Wrong " + std::to_string(s.wrongs);
}

}  // namespace vh
