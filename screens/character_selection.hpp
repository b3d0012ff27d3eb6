#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace vh {

class SceneHost;
class Scene;

// A new game: one of four officers and a name of 1 to 8 characters.
std::unique_ptr<Scene> makeCharacterSelection(SceneHost& host);
std::span<const std::string_view> characterSelectionObjects();

}  // namespace vh
