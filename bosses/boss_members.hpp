#pragma once

#include <array>
#include <string_view>

namespace vh {

// The three boss fights: one design, three variants.
struct BossMember {
  std::string_view scene;
  std::string_view briefing;    // where retry leads, and the scene before the fight
  std::string_view bossClass;
  std::string_view defeatClass;  // the sprite of the defeat sequence
  std::string_view music;
  bool answersTap;   // results buttons and runes: tap, else click
  bool touchPoints;  // touch input switched to touch points at entry
  // Story progress a win sets (empty: the story is over, nothing changes),
  // and whether the update is written to the debug log.
  std::string_view progressTo;
  bool logsProgress;
};

inline constexpr std::array<BossMember, 3> kBossMembers = {{
    {.scene = "Boss", .briefing = "Tutorial_4", .bossClass = "boss1", .defeatClass = "bosskill4",
     .music = "boss1_bgsound", .answersTap = true, .touchPoints = true,
     .progressTo = "philippines", .logsProgress = true},
    {.scene = "Boss2", .briefing = "Tutorial_5", .bossClass = "boss2", .defeatClass = "bosskill5",
     .music = "boss2_bgsound", .answersTap = false, .touchPoints = false,
     .progressTo = "dubai", .logsProgress = false},
    {.scene = "Boss3", .briefing = "Tutorial_6", .bossClass = "boss3", .defeatClass = "bosskill6",
     .music = "boss3_bgsound", .answersTap = true, .touchPoints = true,
     .progressTo = "", .logsProgress = false},
}};

// Placed objects of every boss scene.
inline constexpr std::array<std::string_view, 10> kBossHudObjects = {
    "boss_username", "score_boss",  "timer_boss",  "ready_boss",  "healthBar",
    "barColor",      "badge1_boss", "badge2_boss", "badge3_boss", "MCddamage_status"};

inline constexpr std::string_view kBombClass = "Bomb";

}  // namespace vh
