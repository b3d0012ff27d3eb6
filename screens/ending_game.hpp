#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace vh {

class SceneHost;
class Scene;

// After a story boss win: congratulations and the save button.
std::unique_ptr<Scene> makeEndingGame(SceneHost& host);
std::span<const std::string_view> endingGameObjects();

}  // namespace vh
