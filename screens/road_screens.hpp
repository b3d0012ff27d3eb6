#pragma once

#include <memory>

namespace vh {

class Game;
class Scene;

// The screens along the story and arcade roads. For now they place their
// layout and lead where their buttons go; their own rules grow here.
std::unique_ptr<Scene> makeLoadGame(Game& game);
std::unique_ptr<Scene> makeStoryHighScores(Game& game);
std::unique_ptr<Scene> makeArcadeHighScores(Game& game);
std::unique_ptr<Scene> makeCharacterSelection(Game& game);
std::unique_ptr<Scene> makeCountrySelection(Game& game);
std::unique_ptr<Scene> makeTutorial1(Game& game);
std::unique_ptr<Scene> makeTutorial2(Game& game);
std::unique_ptr<Scene> makeTutorial3(Game& game);
std::unique_ptr<Scene> makeIllegalItems(Game& game);
std::unique_ptr<Scene> makeIllegalItems2(Game& game);
std::unique_ptr<Scene> makeIllegalItems3(Game& game);
std::unique_ptr<Scene> makeIllegalItemsArcade(Game& game);
std::unique_ptr<Scene> makeArcade(Game& game);
std::unique_ptr<Scene> makeTutorial4(Game& game);
std::unique_ptr<Scene> makeTutorial5(Game& game);
std::unique_ptr<Scene> makeTutorial6(Game& game);
std::unique_ptr<Scene> makeEndingGame(Game& game);
// A stage or boss scene: its layout with the heads-up display.
std::unique_ptr<Scene> makeStageScene(Game& game);

}  // namespace vh
