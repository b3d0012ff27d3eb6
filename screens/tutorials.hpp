#pragma once

#include <memory>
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

// A tutor's text with {username} and {play_country} filled in as stored.
std::string fillTutorText(std::string_view text, const GameState& state);

}  // namespace vh
