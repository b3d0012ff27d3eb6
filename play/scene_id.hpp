#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace vh {

// Every scene of the game. Navigation goes by these; the name is the key of
// the scene's layout and what logs and scenario files say.
enum class SceneId {
  MainMenu, SelectGame, LoadGame, Credits, HighScores, StoryHighScores, ArcadeHighScores,
  CharacterSelection, CountrySelection, Tutorial1, Tutorial2, Tutorial3,
  IllegalItems, IllegalItems2, IllegalItems3, IllegalItemsArcade, Arcade,
  ChinaWalkthrough, ChinaConveyor, ChinaHandheld,
  PhilippinesWalkthrough, PhilippinesConveyor, PhilippinesHandheld,
  DubaiWalkthrough, DubaiConveyor, DubaiHandheld,
  Tutorial4, Tutorial5, Tutorial6, Boss, Boss2, Boss3, EndingGame,
};

inline constexpr std::size_t kSceneCount = 33;

// The names, in the order of SceneId.
inline constexpr std::array<std::string_view, kSceneCount> kSceneNames = {
    "Main Menu", "Select Game", "Load Game", "Credits", "High_Scores", "Story_High Scores", "Arcade_High_Scores",
    "Character Selection", "Country Selection", "Tutorial_1", "Tutorial_2", "Tutorial_3",
    "Illegal_Items", "Illegal_Items_2", "Illegal_Items_3", "Illegal_Items_Arcade", "Arcade",
    "China_Walkthrough", "China_Conveyor", "China_Handheld",
    "Philippines_Walkthrough", "Philippines_Conveyor", "Philippines_Handheld",
    "Dubai_Walkthrough", "Dubai_Conveyor", "Dubai_Handheld",
    "Tutorial_4", "Tutorial_5", "Tutorial_6", "Boss", "Boss2", "Boss3", "Ending_Game",
};
static_assert(static_cast<std::size_t>(SceneId::EndingGame) + 1 == kSceneCount);

constexpr std::string_view sceneName(SceneId id) { return kSceneNames[static_cast<std::size_t>(id)]; }

constexpr std::optional<SceneId> sceneNamed(std::string_view name) {
  for (std::size_t i = 0; i < kSceneCount; ++i) {
    if (kSceneNames[i] == name) return static_cast<SceneId>(i);
  }
  return std::nullopt;
}

}  // namespace vh
