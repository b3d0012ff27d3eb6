#pragma once

#include <array>
#include <string_view>

#include "bosses/boss_members.hpp"
#include "stages/stage_members.hpp"

namespace vh {

// What the stage frame needs to know of one stage or boss fight.
struct FrameConfig {
  std::string_view scene;
  std::string_view nameLabel, scoreLabel, targetLabel, clockLabel, readyLabel;  // targetLabel empty: no target
  std::array<std::string_view, 3> badges;
  std::string_view comboLabel;       // empty: none
  std::string_view backgroundSound;
  bool soundAtEntry;                 // boss fights: from entry; stages: on the fourth ready tick
  int storyTarget;                   // 0: the fight sets no target
  int clockSeconds;
  std::string_view clockFirstText;
  std::string_view clockField;       // the name the clock is kept by
  std::string_view nextScene;        // go, in story mode (empty: no go button)
  std::string_view retryScene;
  bool retryStopsSounds;
  bool answersTap;
  bool touchPoints;
  bool doubleDamage;                 // has the double-damage indicator
  bool failedOnly;                   // a fight is won in play: its results are always "failed"
  bool leavesTouchMode;              // the touch mode stays as the previous scene left it
};

constexpr FrameConfig frameConfigOf(const StageMember& m) {
  return FrameConfig{.scene = m.scene,
                     .nameLabel = m.nameLabel,
                     .scoreLabel = m.scoreLabel,
                     .targetLabel = m.targetLabel,
                     .clockLabel = m.clockLabel,
                     .readyLabel = m.readyLabel,
                     .badges = m.badges,
                     .comboLabel = m.comboLabel,
                     .backgroundSound = m.backgroundSound,
                     .soundAtEntry = false,
                     .storyTarget = m.storyTarget,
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

constexpr FrameConfig frameConfigOf(const BossMember& b) {
  return FrameConfig{.scene = b.scene,
                     .nameLabel = "boss_username",
                     .scoreLabel = "score_boss",
                     .targetLabel = "",
                     .clockLabel = "timer_boss",
                     .readyLabel = "ready_boss",
                     .badges = {"badge1_boss", "badge2_boss", "badge3_boss"},
                     .comboLabel = "",
                     .backgroundSound = b.music,
                     .soundAtEntry = true,
                     .storyTarget = 0,
                     .clockSeconds = 60,
                     .clockFirstText = "60",
                     .clockField = b.clockField,
                     .nextScene = "",
                     .retryScene = b.briefing,
                     .retryStopsSounds = true,
                     .answersTap = b.answersTap,
                     .touchPoints = b.touchPoints,
                     .doubleDamage = true,
                     .failedOnly = true,
                     .leavesTouchMode = !b.touchPoints};
}

}  // namespace vh
