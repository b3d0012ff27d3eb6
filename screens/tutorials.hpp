#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vh {

class Game;
class Scene;
struct GameState;

// The stage tutorials (greeting, task, rules), the item lists and the boss
// briefings (tutor, boss, tutor, fight).
std::unique_ptr<Scene> makeTutorial1(Game& game);
std::unique_ptr<Scene> makeTutorial2(Game& game);
std::unique_ptr<Scene> makeTutorial3(Game& game);
std::unique_ptr<Scene> makeIllegalItems(Game& game);
std::unique_ptr<Scene> makeIllegalItems2(Game& game);
std::unique_ptr<Scene> makeIllegalItems3(Game& game);
std::unique_ptr<Scene> makeIllegalItemsArcade(Game& game);
std::unique_ptr<Scene> makeTutorial4(Game& game);
std::unique_ptr<Scene> makeTutorial5(Game& game);
std::unique_ptr<Scene> makeTutorial6(Game& game);

// A tutor's text with {username} and {play_country} filled in as stored.
std::string fillTutorText(std::string_view text, const GameState& state);

}  // namespace vh
