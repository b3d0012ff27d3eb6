/*
 * Ties each scene's name to the factory that makes it and to the function that lists the layout
 * objects it needs. Game looks a row up by SceneId to change scene, while start-up turns the whole
 * table into the list for the install check. The lookup is a plain index, so it depends on the row
 * order, which is checked at compile time.
 */
#include "app/scene_table.hpp"

#include <array>

#include "play/scene.hpp"
#include "bosses/boss_fight.hpp"
#include "arcade/arcade_screen.hpp"
#include "screens/main_menu.hpp"
#include "screens/menu_screens.hpp"
#include "screens/character_selection.hpp"
#include "screens/country_selection.hpp"
#include "screens/ending_game.hpp"
#include "screens/high_score_screen.hpp"
#include "screens/load_game.hpp"
#include "screens/tutorials.hpp"
#include "stages/handheld.hpp"
#include "stages/conveyor.hpp"
#include "stages/walkthrough.hpp"

namespace vh {

namespace {

// A row's index is the value of its SceneId: "Arcade" stands at index 16, so the id of value 16
// gets makeArcade. A new scene therefore needs the same place here, in SceneId and in kSceneNames,
// and a larger array size. The name is also the key Game::placeLayout() finds the layout by, so
// its spelling, spaces and underscores included, must match the layout's.
constexpr std::array<SceneEntry, 33> kScenes = {{
    {.name = "Main Menu", .make = makeMainMenu, .objects = mainMenuObjects},
    {.name = "Select Game", .make = makeSelectGame, .objects = selectGameObjects},
    {.name = "Load Game", .make = makeLoadGame, .objects = loadGameObjects},
    {.name = "Credits", .make = makeCredits, .objects = creditsObjects},
    {.name = "High_Scores", .make = makeHighScoresMenu, .objects = highScoresMenuObjects},
    {.name = "Story_High Scores", .make = makeStoryHighScores, .objects = storyHighScoresObjects},
    {.name = "Arcade_High_Scores", .make = makeArcadeHighScores, .objects = arcadeHighScoresObjects},
    {.name = "Character Selection", .make = makeCharacterSelection, .objects = characterSelectionObjects},
    {.name = "Country Selection", .make = makeCountrySelection, .objects = countrySelectionObjects},
    {.name = "Tutorial_1", .make = makeTutorial1, .objects = tutorial1Objects},
    {.name = "Tutorial_2", .make = makeTutorial2, .objects = tutorial2Objects},
    {.name = "Tutorial_3", .make = makeTutorial3, .objects = tutorial3Objects},
    {.name = "Illegal_Items", .make = makeIllegalItems, .objects = illegalItemsObjects},
    {.name = "Illegal_Items_2", .make = makeIllegalItems2, .objects = illegalItems2Objects},
    {.name = "Illegal_Items_3", .make = makeIllegalItems3, .objects = illegalItems3Objects},
    {.name = "Illegal_Items_Arcade", .make = makeIllegalItemsArcade, .objects = illegalItemsArcadeObjects},
    {.name = "Arcade", .make = makeArcade, .objects = arcadeObjects},
    {.name = "China_Walkthrough", .make = makeChinaWalkthrough, .objects = chinaWalkthroughObjects},
    {.name = "China_Conveyor", .make = makeChinaConveyor, .objects = chinaConveyorObjects},
    {.name = "China_Handheld", .make = makeChinaHandheld, .objects = chinaHandheldObjects},
    {.name = "Philippines_Walkthrough", .make = makePhilippinesWalkthrough, .objects = philippinesWalkthroughObjects},
    {.name = "Philippines_Conveyor", .make = makePhilippinesConveyor, .objects = philippinesConveyorObjects},
    {.name = "Philippines_Handheld", .make = makePhilippinesHandheld, .objects = philippinesHandheldObjects},
    {.name = "Dubai_Walkthrough", .make = makeDubaiWalkthrough, .objects = dubaiWalkthroughObjects},
    {.name = "Dubai_Conveyor", .make = makeDubaiConveyor, .objects = dubaiConveyorObjects},
    {.name = "Dubai_Handheld", .make = makeDubaiHandheld, .objects = dubaiHandheldObjects},
    {.name = "Tutorial_4", .make = makeTutorial4, .objects = tutorial4Objects},
    {.name = "Tutorial_5", .make = makeTutorial5, .objects = tutorial5Objects},
    {.name = "Tutorial_6", .make = makeTutorial6, .objects = tutorial6Objects},
    {.name = "Boss", .make = makeBoss1, .objects = boss1Objects},
    {.name = "Boss2", .make = makeBoss2, .objects = boss2Objects},
    {.name = "Boss3", .make = makeBoss3, .objects = boss3Objects},
    {.name = "Ending_Game", .make = makeEndingGame, .objects = endingGameObjects},
}};

}  // namespace

std::span<const SceneEntry> sceneTable() { return kScenes; }

// The index is not range-checked, so the id must be a real SceneId; text goes through sceneNamed()
// first. The reference stays valid for the whole run, as the table is static.
const SceneEntry& sceneEntry(SceneId id) { return kScenes[static_cast<std::size_t>(id)]; }

// Calls each row's objects() but no factory, so it works before any Game or Platform exists, which
// is when start-up asks for it.
std::vector<SceneNeeds> sceneNeeds() {
  std::vector<SceneNeeds> needs;
  for (const SceneEntry& e : kScenes) {
    needs.push_back({.scene = e.name, .objects = e.objects()});
  }
  return needs;
}

// The table follows SceneId, name for name.
constexpr bool inSceneIdOrder() {
  // Stops at the first name out of place: with "Boss" and "Boss2" swapped, it returns false at i =
  // 29. Only names are compared, so a row's make and objects must be matched to its name by hand.
  for (std::size_t i = 0; i < kScenes.size(); ++i) {
    if (kScenes[i].name != kSceneNames[i]) return false;
  }
  // A table shorter than kSceneCount could pass the loop with every name right; this comparison
  // refuses it.
  return kScenes.size() == kSceneCount;
}
static_assert(inSceneIdOrder());

}  // namespace vh
