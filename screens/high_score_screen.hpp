#pragma once

#include <memory>

namespace vh {

class Game;
class Scene;

// The best five of each high-score table.
std::unique_ptr<Scene> makeStoryHighScores(Game& game);
std::unique_ptr<Scene> makeArcadeHighScores(Game& game);

}  // namespace vh
