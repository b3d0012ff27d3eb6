#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace vh {

class Scene;
class SceneHost;

using SceneFactory = std::unique_ptr<Scene> (*)(SceneHost&);

// One row per scene: its name (the key of navigation and of its layout) and
// the code that sets it up.
struct SceneEntry {
  std::string_view name;
  SceneFactory make;
};

std::span<const SceneEntry> sceneTable();
const SceneEntry* findScene(std::string_view name);

}  // namespace vh
