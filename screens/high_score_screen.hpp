#pragma once

#include <memory>

namespace vh {

class SceneHost;
class Scene;

// The best five of each high-score table.
std::unique_ptr<Scene> makeStoryHighScores(SceneHost& host);
std::unique_ptr<Scene> makeArcadeHighScores(SceneHost& host);

}  // namespace vh
