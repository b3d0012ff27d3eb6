#pragma once

#include <memory>

namespace vh {

class Game;
class Scene;

// The small menus whose buttons only lead on.
std::unique_ptr<Scene> makeSelectGame(Game& game);
std::unique_ptr<Scene> makeCredits(Game& game);
std::unique_ptr<Scene> makeHighScoresMenu(Game& game);

}  // namespace vh
