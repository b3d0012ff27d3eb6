#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace vh {

class SceneHost;
class Scene;

// The small menus whose buttons only lead on.
std::unique_ptr<Scene> makeSelectGame(SceneHost& host);
std::unique_ptr<Scene> makeCredits(SceneHost& host);
std::unique_ptr<Scene> makeHighScoresMenu(SceneHost& host);
std::span<const std::string_view> selectGameObjects();
std::span<const std::string_view> creditsObjects();
std::span<const std::string_view> highScoresMenuObjects();

}  // namespace vh
