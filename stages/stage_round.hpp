#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "play/round.hpp"
#include "play/runes.hpp"
#include "stages/stage_members.hpp"

namespace vh {

// The round of one stage row.
constexpr FrameConfig frameConfigOf(const StageMember& m) {
  return FrameConfig{.nameLabel = m.nameLabel,
                     .scoreLabel = m.scoreLabel,
                     .targetLabel = m.targetLabel,
                     .clockLabel = m.clockLabel,
                     .readyLabel = m.readyLabel,
                     .badges = m.badges,
                     .comboLabel = m.comboLabel,
                     .backgroundSound = m.backgroundSound,
                     .soundAtEntry = false,
                     .storyTarget = m.storyTarget,
                     .keepsClock = true,
                     .clockSeconds = 30,
                     .clockFirstText = m.clockFirstText,
                     .clockField = m.clockField,
                     .nextScene = m.nextScene,
                     .retryScene = m.retryScene,
                     .retryStopsSounds = false,
                     .answersTap = m.answersTap,
                     .touchPoints = m.touchPoints,
                     .doubleDamage = false,
                     .failedOnly = false,
                     .leavesTouchMode = !m.touchPoints};
}

// What every timed stage has around its own play: a round with its tally,
// the stage runes, and the values all stages keep under names of the same
// form. Each stage kind owns one.
class StageRound {
 public:
  StageRound(SceneKit& kit, const StageMember& member, Round::Play play);

  void setUp() { round_.setUp(); }

  const StageMember& member() const { return member_; }
  Round& round() { return round_; }
  Tally& tally() { return round_.tally(); }
  Runes& runes() { return runes_; }

  std::optional<std::string> field(std::string_view name) const;

 private:
  const StageMember& member_;
  bool doubleScoreOn_ = false;
  int lastRoll_ = 0;
  Round round_;
  Runes runes_;
};

}  // namespace vh
