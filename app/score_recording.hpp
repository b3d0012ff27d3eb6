#pragma once

#include <span>

#include "play/scene_host.hpp"

namespace vh {

class Game;

// Records GameState's username and score as the exit says and changes scene.
// The sprites in `remove` (an overlay, a figure) are taken off the screen
// first. The change of scene happens whether or not the insert succeeded.
void recordScore(Game& game, ScoreExit exit, std::span<const ObjectId> remove);

}  // namespace vh
