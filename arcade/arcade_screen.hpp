#pragma once

#include <memory>

namespace vh {

class SceneHost;
class Scene;

// Between two arcade games: the next game is drawn, lives and games played
// are shown, and Go, home and help wait.
std::unique_ptr<Scene> makeArcade(SceneHost& host);

}  // namespace vh
