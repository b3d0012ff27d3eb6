#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace vh {

class SceneHost;
class Scene;

// The best five of each high-score table.
std::unique_ptr<Scene> makeStoryHighScores(SceneHost& host);
std::unique_ptr<Scene> makeArcadeHighScores(SceneHost& host);
std::span<const std::string_view> storyHighScoresObjects();
std::span<const std::string_view> arcadeHighScoresObjects();

}  // namespace vh
