#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "play/scene_id.hpp"

namespace vh {

class Scene;
class SceneHost;

using SceneFactory = std::unique_ptr<Scene> (*)(SceneHost&);

// One row per scene, in the order of SceneId: its name (the key of its
// layout) and the code that sets it up.
struct SceneEntry {
  std::string_view name;
  SceneFactory make;
};

std::span<const SceneEntry> sceneTable();
const SceneEntry& sceneEntry(SceneId id);

}  // namespace vh
