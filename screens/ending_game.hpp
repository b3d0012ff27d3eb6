#pragma once

#include <memory>

namespace vh {

class Game;
class Scene;

// After a story boss win: congratulations and the save button.
std::unique_ptr<Scene> makeEndingGame(Game& game);

}  // namespace vh
