#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace vh {

class SceneHost;
class Scene;

// Between two arcade games: the next game is drawn, lives and games played
// are shown, and Go, home and help wait.
std::unique_ptr<Scene> makeArcade(SceneHost& host);
std::span<const std::string_view> arcadeObjects();

}  // namespace vh
