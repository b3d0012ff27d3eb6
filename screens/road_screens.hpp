#pragma once

#include <memory>

namespace vh {

class Game;
class Scene;

// Scenes whose play comes later: for now they place their layout only.
// A stage or boss scene: its layout with the heads-up display.
std::unique_ptr<Scene> makeStageScene(Game& game);

}  // namespace vh
