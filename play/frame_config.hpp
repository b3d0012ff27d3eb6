#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/sound_name.hpp"
#include "play/scene_id.hpp"

namespace vh {

// What a round needs to know of one stage or boss fight: the HUD objects of
// its scene and the values that differ. Stages and fights make theirs from
// their own rows.
struct FrameConfig {
  std::string_view nameLabel, scoreLabel, targetLabel, clockLabel, readyLabel;  // targetLabel empty: no target
  std::array<std::string_view, 3> badges;
  std::string_view comboLabel;       // empty: none
  SoundName backgroundSound;
  bool soundAtEntry;                 // boss fights: from entry; stages: on the fourth ready tick
  int storyTarget;                   // 0: the fight sets no target
  bool keepsClock;                   // the round counts the clock (a fight keeps its own boss clock)
  int clockSeconds;
  std::string_view clockFirstText;
  std::string_view clockField;       // the name the clock is kept by
  std::optional<SceneId> nextScene;  // go, in story mode (none: no go button)
  SceneId retryScene;
  bool retryStopsSounds;
  bool answersTap;
  bool touchPoints;
  bool doubleDamage;                 // has the double-damage indicator
  bool failedOnly;                   // a fight is won in play: its results are always "failed"
  bool leavesTouchMode;              // the touch mode stays as the previous scene left it
};

}  // namespace vh
