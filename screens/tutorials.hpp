#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vh {

class SceneHost;
class Scene;
struct GameState;

// The stage tutorials (greeting, task, rules), the item lists and the boss
// briefings (tutor, boss, tutor, fight).
std::unique_ptr<Scene> makeTutorial1(SceneHost& host);
std::unique_ptr<Scene> makeTutorial2(SceneHost& host);
std::unique_ptr<Scene> makeTutorial3(SceneHost& host);
std::unique_ptr<Scene> makeIllegalItems(SceneHost& host);
std::unique_ptr<Scene> makeIllegalItems2(SceneHost& host);
std::unique_ptr<Scene> makeIllegalItems3(SceneHost& host);
std::unique_ptr<Scene> makeIllegalItemsArcade(SceneHost& host);
std::unique_ptr<Scene> makeTutorial4(SceneHost& host);
std::unique_ptr<Scene> makeTutorial5(SceneHost& host);
std::unique_ptr<Scene> makeTutorial6(SceneHost& host);
std::span<const std::string_view> tutorial1Objects();
std::span<const std::string_view> tutorial2Objects();
std::span<const std::string_view> tutorial3Objects();
std::span<const std::string_view> illegalItemsObjects();
std::span<const std::string_view> illegalItems2Objects();
std::span<const std::string_view> illegalItems3Objects();
std::span<const std::string_view> illegalItemsArcadeObjects();
std::span<const std::string_view> tutorial4Objects();
std::span<const std::string_view> tutorial5Objects();
std::span<const std::string_view> tutorial6Objects();

// A tutor's text with {username} and {play_country} filled in as stored.
std::string fillTutorText(std::string_view text, const GameState& state);

}  // namespace vh
