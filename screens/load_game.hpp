#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace vh {

class SceneHost;
class Scene;

// The saved story games in a scrolling grid: load one or delete it.
std::unique_ptr<Scene> makeLoadGame(SceneHost& host);
std::span<const std::string_view> loadGameObjects();

}  // namespace vh
