#pragma once

#include <memory>

namespace vh {

class SceneHost;
class Scene;

// A new game: one of four officers and a name of 1 to 8 characters.
std::unique_ptr<Scene> makeCharacterSelection(SceneHost& host);

}  // namespace vh
