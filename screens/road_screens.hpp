#pragma once

#include <memory>

namespace vh {

class Game;
class Scene;

// Screens whose own rules come with the stages and the arcade rotation. For
// now they place their layout and lead where their buttons go.
std::unique_ptr<Scene> makeArcade(Game& game);
// A stage or boss scene: its layout with the heads-up display.
std::unique_ptr<Scene> makeStageScene(Game& game);

}  // namespace vh
