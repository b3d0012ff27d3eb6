#pragma once

#include <memory>

namespace vh {

class SceneHost;
class Scene;

// The saved story games in a scrolling grid: load one or delete it.
std::unique_ptr<Scene> makeLoadGame(SceneHost& host);

}  // namespace vh
