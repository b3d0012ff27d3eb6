#pragma once

#include <memory>

namespace vh {

class SceneHost;
class Scene;

// After a story boss win: congratulations and the save button.
std::unique_ptr<Scene> makeEndingGame(SceneHost& host);

}  // namespace vh
