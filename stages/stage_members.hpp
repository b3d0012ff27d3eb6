/*
 * Holds the fixed data of the nine timed stages: the names of each scene's display objects, its
 * story target, the scenes that follow it and its rune settings. The stage factory finds a row by
 * scene name while the game is being built, and the stage then keeps a reference to it.
 * frameConfigOf copies most of the values into the round's FrameConfig, while StageRound hands the
 * rune speed and the tap flag to the runes. All of it is constexpr, so nothing here changes at run
 * time and references to rows stay valid for the whole run.
 */
#pragma once

#include <array>
#include <string_view>

#include "platform/sound/sound_name.hpp"
#include "play/scene_id.hpp"

namespace vh {


// The nine timed stages: one design per kind, one row per country. Each row
// names the scene's own HUD objects and the values that differ.
struct StageMember {
  // The key that ties this row to a row of its kind's table: stageRowOf compares it exactly and
  // takes the first match. A kind row whose scene has no match here fails the build.
  std::string_view scene;
  // Repeats across kinds, so it does not identify a row on its own; scene does.
  std::string_view country;
  // Object names in the scene's layout. They follow no single pattern (score_c1, scorecon,
  // p2_scorecon), so take them from the layout instead of building them from the country.
  std::string_view nameLabel, scoreLabel, targetLabel, clockLabel, readyLabel;
  // Listed from badge 1 to badge 3. A row that gave fewer names would still compile and leave
  // empty ones at the end.
  std::array<std::string_view, 3> badges;
  // Empty in the conveyor and handheld rows. Code that uses it has to test for empty first, as the
  // walkthrough does before it shows, hides or measures the label.
  std::string_view comboLabel;  // walkthrough only
  // The same for all countries of a kind. frameConfigOf pairs it with soundAtEntry = false in
  // every stage row.
  SoundName backgroundSound;
  int storyTarget;
  // Only a text, "30" or ":30". The length of the stage comes from clockSeconds = 30 in
  // frameConfigOf, so a change here alone does not make a stage longer or shorter.
  std::string_view clockFirstText;
  // Shared by the three countries in the walkthrough and conveyor rows; the handheld rows each
  // lead to a different tutorial.
  SceneId nextScene;   // go, in story mode
  // Depends on the kind alone: the three countries of a kind go back to the same scene.
  SceneId retryScene;  // retry, in story mode
  // StageRound gives this one flag to both the round and the runes, so buttons and runes answer
  // the same kind of input.
  bool answersTap;              // results buttons and runes: tap, else click
  // Also decides the opposite setting: frameConfigOf sets leavesTouchMode to its negation. The
  // handheld rows, with false here, therefore get leavesTouchMode = true.
  bool touchPoints;             // touch input switched to touch points at entry
  // The stage's rune routine: its name, the clock value a time rune raises
  // (by the name the stage keeps it under) and how fast its runes float.
  std::string_view runeRoutine;
  // Spelling varies between rows, as in StageTimer_C1 and StageTimer_d1, so copy the exact name
  // when looking a value up.
  std::string_view clockField;
  // Passed unchanged to the runes. It is 15 in every row but Dubai's handheld, which has 25.
  int runeSpeed;
};

// Rows may stand in any order, since they are found by scene and not by position. Within a row the
// designated initialisers must follow the order of the struct's fields, and a field left out
// becomes zero or empty without an error. Each runeRoutine must end in a four-character suffix
// such as "_RNG", because StageRound::field cuts that many characters off to form the names it
// answers to.
inline constexpr std::array<StageMember, 9> kStageMembers = {{
    {.scene = "China_Walkthrough", .country = "china",
     .nameLabel = "c1_username", .scoreLabel = "score_c1", .targetLabel = "target_c1", .clockLabel = "timer_c1",
     .readyLabel = "ready_c1", .badges = {"badge1_c1", "badge2_c1", "badge3_c1"}, .comboLabel = "c1_combo",
     .backgroundSound = "BG", .storyTarget = 1000, .clockFirstText = "30", .nextScene = SceneId::Tutorial2,
     .retryScene = SceneId::IllegalItems, .answersTap = true, .touchPoints = true,
     .runeRoutine = "china1_RNG", .clockField = "StageTimer_C1", .runeSpeed = 15},
    {.scene = "Philippines_Walkthrough", .country = "philippines",
     .nameLabel = "p1_username", .scoreLabel = "score_p1", .targetLabel = "target_p1", .clockLabel = "timer_p1",
     .readyLabel = "ready_p1", .badges = {"badge1_p1", "badge2_p1", "badge3_p1"}, .comboLabel = "combo_p1",
     .backgroundSound = "BG", .storyTarget = 1300, .clockFirstText = "30", .nextScene = SceneId::Tutorial2,
     .retryScene = SceneId::IllegalItems, .answersTap = true, .touchPoints = true,
     .runeRoutine = "pinas1_RNG", .clockField = "StageTimer_P1", .runeSpeed = 15},
    {.scene = "Dubai_Walkthrough", .country = "dubai",
     .nameLabel = "d1_username", .scoreLabel = "score_d1", .targetLabel = "target_d1", .clockLabel = "timer_d1",
     .readyLabel = "ready_d1", .badges = {"badge1_d1", "badge2_d1", "badge3_d1"}, .comboLabel = "combo_d1",
     .backgroundSound = "BG", .storyTarget = 1600, .clockFirstText = "30", .nextScene = SceneId::Tutorial2,
     .retryScene = SceneId::IllegalItems, .answersTap = true, .touchPoints = true,
     .runeRoutine = "dubai1_RNG", .clockField = "StageTimer_d1", .runeSpeed = 15},
    {.scene = "China_Conveyor", .country = "china",
     .nameLabel = "con_username", .scoreLabel = "scorecon", .targetLabel = "target_con", .clockLabel = "timer_con",
     .readyLabel = "ready_con", .badges = {"badge1_con", "badge2_con", "badge3_con"}, .comboLabel = "",
     .backgroundSound = "excite_sfx", .storyTarget = 2000, .clockFirstText = "30", .nextScene = SceneId::Tutorial3,
     .retryScene = SceneId::IllegalItems2, .answersTap = true, .touchPoints = true,
     .runeRoutine = "china2_RNG", .clockField = "GameTimer_con", .runeSpeed = 15},
    {.scene = "Philippines_Conveyor", .country = "philippines",
     .nameLabel = "p2_con_username", .scoreLabel = "p2_scorecon", .targetLabel = "p2_target_con",
     .clockLabel = "p2_timer_con", .readyLabel = "p2_ready_con",
     .badges = {"p2_badge1_con", "p2_badge2_con", "p2_badge3_con"}, .comboLabel = "",
     .backgroundSound = "excite_sfx", .storyTarget = 2000, .clockFirstText = "30", .nextScene = SceneId::Tutorial3,
     .retryScene = SceneId::IllegalItems2, .answersTap = true, .touchPoints = true,
     .runeRoutine = "pinas2_RNG", .clockField = "p2_GameTimer_con", .runeSpeed = 15},
    {.scene = "Dubai_Conveyor", .country = "dubai",
     .nameLabel = "d2_con_username", .scoreLabel = "d2_scorecon", .targetLabel = "d2_target_con",
     .clockLabel = "d2_timer_con", .readyLabel = "d2_ready_con",
     .badges = {"d2_badge1_con", "d2_badge2_con", "d2_badge3_con"}, .comboLabel = "",
     .backgroundSound = "excite_sfx", .storyTarget = 2000, .clockFirstText = "30", .nextScene = SceneId::Tutorial3,
     .retryScene = SceneId::IllegalItems2, .answersTap = true, .touchPoints = true,
     .runeRoutine = "dubai2_RNG", .clockField = "d2_GameTimer_con", .runeSpeed = 15},
    {.scene = "China_Handheld", .country = "china",
     .nameLabel = "hand_username", .scoreLabel = "score_hand", .targetLabel = "target_hand",
     .clockLabel = "timer_hand", .readyLabel = "ready_hand", .badges = {"badge1_hand", "badge2_hand", "badge3_hand"},
     .comboLabel = "", .backgroundSound = "handheld_sfx", .storyTarget = 3000, .clockFirstText = ":30",
     .nextScene = SceneId::Tutorial4, .retryScene = SceneId::IllegalItems3, .answersTap = false, .touchPoints = false,
     .runeRoutine = "china3_RNG", .clockField = "Gametimer_hand", .runeSpeed = 15},
    {.scene = "Philippines_Handheld", .country = "philippines",
     .nameLabel = "p3_hand_username", .scoreLabel = "p3_score_hand", .targetLabel = "p3_target_hand",
     .clockLabel = "p3_timer_hand", .readyLabel = "p3_ready_hand",
     .badges = {"p3_badge1_hand", "p3_badge2_hand", "p3_badge3_hand"}, .comboLabel = "",
     .backgroundSound = "handheld_sfx", .storyTarget = 3800, .clockFirstText = ":30", .nextScene = SceneId::Tutorial5,
     .retryScene = SceneId::IllegalItems3, .answersTap = false, .touchPoints = false,
     .runeRoutine = "pinas3_RNG", .clockField = "p3_Gametimer_hand", .runeSpeed = 15},
    {.scene = "Dubai_Handheld", .country = "dubai",
     .nameLabel = "d3_hand_username", .scoreLabel = "d3_score_hand", .targetLabel = "d3_target_hand",
     .clockLabel = "d3_timer_hand", .readyLabel = "d3_ready_hand",
     .badges = {"d3_badge1_hand", "d3_badge2_hand", "d3_badge3_hand"}, .comboLabel = "",
     .backgroundSound = "handheld_sfx", .storyTarget = 4000, .clockFirstText = ":30", .nextScene = SceneId::Tutorial6,
     .retryScene = SceneId::IllegalItems3, .answersTap = false, .touchPoints = false,
     .runeRoutine = "dubai3_RNG", .clockField = "d3_Gametimer_hand", .runeSpeed = 25},
}};

// Objects every stage and boss scene holds under the same names.
inline constexpr std::array<std::string_view, 5> kSharedHudObjects = {"portrait1", "portrait2", "portrait3",
                                                                      "portrait4", "MCdscore_status"};

// Asset classes of the results overlay.
inline constexpr std::array<std::string_view, 5> kResultsClasses = {"cleared", "failed", "go", "retry", "homebtn"};

}  // namespace vh
