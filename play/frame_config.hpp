#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/sound/sound_name.hpp"
#include "play/needed_objects.hpp"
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

// What every round finds besides its row's objects: the officers' portraits
// (the player's shown, by its number) and the rune indicators.
inline constexpr NeededObjects kPortraits{"portrait1", "portrait2", "portrait3", "portrait4"};
inline constexpr NeededObjects kRuneIndicators{"MCdscore_status", "MCddamage_status"};

// Every object a round of this row finds in its scene's layout; an empty
// name is one the row has none of.
constexpr NeededObjects<15> roundObjects(const FrameConfig& c) {
  const NeededObjects<9> row{{c.nameLabel, c.scoreLabel, c.targetLabel, c.clockLabel, c.readyLabel, c.badges[0],
                              c.badges[1], c.badges[2], c.comboLabel}};
  const NeededObjects<2> indicators{
      {kRuneIndicators["MCdscore_status"], c.doubleDamage ? kRuneIndicators["MCddamage_status"] : ""}};
  return row + kPortraits + indicators;
}

}  // namespace vh
