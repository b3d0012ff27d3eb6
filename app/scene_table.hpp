#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/install_check.hpp"
#include "play/scene_id.hpp"

namespace vh {

class Scene;
class SceneHost;

using SceneFactory = std::unique_ptr<Scene> (*)(SceneHost&);
// The objects of its layout a scene's code finds by name.
using SceneObjects = std::span<const std::string_view> (*)();

// One row per scene, in the order of SceneId: its name (the key of its
// layout), the code that sets it up and the objects of its layout that code
// finds by name.
struct SceneEntry {
  std::string_view name;
  SceneFactory make;
  SceneObjects objects;
};

std::span<const SceneEntry> sceneTable();
const SceneEntry& sceneEntry(SceneId id);

// What the start-up check asks of the layouts: every scene, with its objects.
std::vector<SceneNeeds> sceneNeeds();

}  // namespace vh
