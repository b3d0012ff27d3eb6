#pragma once

#include <memory>

namespace vh {

class SceneHost;
class Scene;

// The small menus whose buttons only lead on.
std::unique_ptr<Scene> makeSelectGame(SceneHost& host);
std::unique_ptr<Scene> makeCredits(SceneHost& host);
std::unique_ptr<Scene> makeHighScoresMenu(SceneHost& host);

}  // namespace vh
