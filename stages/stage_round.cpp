/*
 * Joins one stage row to a Round and its Runes, and answers lookups by name for the double score
 * and the last rune roll before passing other names to the round.
 */
#include "stages/stage_round.hpp"

#include "play/rune_rows.hpp"

namespace vh {

// round_ has to be declared before runes_, whose initialiser already calls round_.tally(). The
// callbacks capture this, so the object must stay where it was built.
StageRound::StageRound(SceneKit& kit, const StageMember& member, Round::Play play)
    : member_(member),
      round_(kit, frameConfigOf(member), doubleScoreOn_, std::move(play)),
      runes_(kit, kStageRunes, round_.tally(), lastRoll_, member.runeSpeed, member.answersTap,
             Runes::Round{.over = [&kit] { return kit.state().lives <= 0; },
                          .addSeconds =
                              [this](int seconds) {
                                // Add first, then redraw, so the label shows the new value: 12
                                // seconds left and 5 added show as 17.
                                round_.clock() += seconds;
                                round_.showClock();
                              },
                          .showBadges = [this] { round_.showBadges(); },
                          .showScore = [this] { round_.showScore(); },
                          .doubleDamageOn = nullptr}) {}

std::optional<std::string> StageRound::field(std::string_view name) const {
  const std::string routine(member_.runeRoutine);
  const std::string prefix = routine.substr(0, routine.size() - 4);  // "china1_RNG" -> "china1"
  // Each value has two names, one with the stage's prefix and one common to all stages:
  // "china1_dscore_status" and "doubleScore" give the same answer.
  if (name == prefix + "_dscore_status" || name == "doubleScore") return doubleScoreOn_ ? "1" : "0";
  if (name == prefix + "_chance" || name == "runeRoll") return std::to_string(lastRoll_);
  return round_.field(name);
}

}  // namespace vh
