#pragma once

#include <array>
#include <string_view>

#include "platform/sound/sound_name.hpp"
#include "play/scene_id.hpp"

namespace vh {

// How a boss moves between the walks: toward a destination drawn on his
// clock (Boss 1 and Boss 2), or by routes of three jumps while he walks back
// to the centre (Boss 3).
enum class BossMoves { Destination, Route };

// The three boss fights: one design, three variants.
struct BossMember {
  std::string_view scene;
  SceneId briefing;             // where retry leads, and the scene before the fight
  std::string_view bossClass;
  std::string_view defeatClass;  // the sprite of the defeat sequence
  SoundName music;
  bool answersTap;   // results buttons and runes: tap, else click
  bool touchPoints;  // touch input switched to touch points at entry
  // Story progress a win sets (empty: the story is over, nothing changes),
  // and whether the update is written to the debug log.
  std::string_view progressTo;
  bool logsProgress;

  // The names the fight's values go by: "" for Boss 1, "boss2_", "boss3_".
  std::string_view fieldPrefix;
  std::string_view runePrefix;   // "boss1_" ...: the rune roll and flags
  std::string_view clockField;   // the boss clock
  int maxHP;
  bool defeatAnswersTap;         // the defeat sprite: tap, else click

  // The boss clock's schedule, in ticks counted from 0.
  BossMoves moves;
  int moveEvery;         // a new destination, or a route
  bool bombsFlankMove;   // a bomb before and after each new destination
  int bombEvery;         // 0: none on their own
  int bombsOnlyAbove;    // such bombs only while the clock shows more than this
  int teleportEvery;     // 0: never teleports
  int burstEvery;        // 0: no bursts; never at tick 0
  int burstSize;
  int bombsPerJump;      // at each jump of a route

  // Bombs.
  bool bombsFly;            // from the boss toward the shared target, else put at their point
  int bombMargin;           // px the margin rule moves a bomb's point inward
  int fuseExplodesAt;       // fuse counter of the explosion
  bool sparedOnlyAtZeroHP;  // unexploded removal needs the health exactly 0, else at or below 0
};

inline constexpr std::array<BossMember, 3> kBossMembers = {{
    {.scene = "Boss", .briefing = SceneId::Tutorial4, .bossClass = "boss1", .defeatClass = "bosskill4",
     .music = "boss1_bgsound", .answersTap = true, .touchPoints = true,
     .progressTo = "philippines", .logsProgress = true,
     .fieldPrefix = "", .runePrefix = "boss1_", .clockField = "StageTimer_boss", .maxHP = 2200,
     .defeatAnswersTap = true, .moves = BossMoves::Destination, .moveEvery = 5, .bombsFlankMove = false,
     .bombEvery = 6, .bombsOnlyAbove = 7, .teleportEvery = 0, .burstEvery = 0, .burstSize = 0,
     .bombsPerJump = 0, .bombsFly = true, .bombMargin = 50, .fuseExplodesAt = 7, .sparedOnlyAtZeroHP = false},
    {.scene = "Boss2", .briefing = SceneId::Tutorial5, .bossClass = "boss2", .defeatClass = "bosskill5",
     .music = "boss2_bgsound", .answersTap = false, .touchPoints = false,
     .progressTo = "dubai", .logsProgress = false,
     .fieldPrefix = "boss2_", .runePrefix = "boss2_", .clockField = "boss2_StageTimer_boss", .maxHP = 2700,
     .defeatAnswersTap = false, .moves = BossMoves::Destination, .moveEvery = 3, .bombsFlankMove = true,
     .bombEvery = 0, .bombsOnlyAbove = 0, .teleportEvery = 6, .burstEvery = 0, .burstSize = 0,
     .bombsPerJump = 0, .bombsFly = false, .bombMargin = 100, .fuseExplodesAt = 6, .sparedOnlyAtZeroHP = true},
    {.scene = "Boss3", .briefing = SceneId::Tutorial6, .bossClass = "boss3", .defeatClass = "bosskill6",
     .music = "boss3_bgsound", .answersTap = true, .touchPoints = true,
     .progressTo = "", .logsProgress = false,
     .fieldPrefix = "boss3_", .runePrefix = "boss3_", .clockField = "boss3_StageTimer_boss", .maxHP = 3200,
     .defeatAnswersTap = false, .moves = BossMoves::Route, .moveEvery = 5, .bombsFlankMove = false,
     .bombEvery = 0, .bombsOnlyAbove = 0, .teleportEvery = 0, .burstEvery = 11, .burstSize = 5,
     .bombsPerJump = 2, .bombsFly = false, .bombMargin = 100, .fuseExplodesAt = 5, .sparedOnlyAtZeroHP = true},
}};

// Placed objects of every boss scene.
inline constexpr std::array<std::string_view, 10> kBossHudObjects = {
    "boss_username", "score_boss",  "timer_boss",  "ready_boss",  "healthBar",
    "barColor",      "badge1_boss", "badge2_boss", "badge3_boss", "MCddamage_status"};

inline constexpr std::string_view kBombClass = "Bomb";

// The boss row of a scene, for tools that know the scene by name; nothing
// for any other scene.
constexpr const BossMember* bossRowOf(std::string_view scene) {
  for (const BossMember& m : kBossMembers) {
    if (m.scene == scene) return &m;
  }
  return nullptr;
}

}  // namespace vh
