#include "screens/load_game.hpp"

#include <array>

#include "app/game.hpp"
#include "screens/link_screen.hpp"

namespace vh {

namespace {

constexpr std::array kLoadGameLinks = {
    Link{.button = "btnGo_Load", .to = "Country Selection"},
    Link{.button = "loadgoBack_SG", .to = "Select Game"},
};
constexpr LinkScreenDef kLoadGame{.scene = "Load Game", .links = kLoadGameLinks};

class LoadGame : public LinkScreen {
 public:
  explicit LoadGame(Game& game) : LinkScreen(game, kLoadGame) {}
  void setUp() override {
    LinkScreen::setUp();
    hide("btnGo_Load");
    hide("trash_game");
  }
};

}  // namespace

std::unique_ptr<Scene> makeLoadGame(Game& game) { return std::make_unique<LoadGame>(game); }

}  // namespace vh
