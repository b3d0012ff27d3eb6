#include "screens/road_screens.hpp"

#include <string>

#include "app/game.hpp"
#include "arcade/arcade_picks.hpp"
#include "data/score_recording.hpp"

namespace vh {

namespace {

class Arcade : public Scene {
 public:
  using Scene::Scene;
  void setUp() override {
    GameState& s = state();
    s.rand = platform().random.fromOneTo(11);
    if (s.gplayed != 0 && s.gplayed % 4 == 0) s.rand = 12;
    setText("gplayedtext", "Played: " + std::to_string(s.gplayed));
    onClick("arcade_btnGo", [this] {
      Game& g = game();
      g.changeScene(arcadePickScene(g.state().rand));
      g.state().gplayed += 1;
      g.state().arcade_target += 1000;
    });
    onClick("arc_home", [this] { recordScore(game(), ScoreExit::ArcadeHome); });
    onClick("btn_help", [this] { go("Illegal_Items_Arcade"); });
  }
};

class StageScene : public Scene {
 public:
  using Scene::Scene;
  void setUp() override {}
};

}  // namespace

std::unique_ptr<Scene> makeArcade(Game& game) { return std::make_unique<Arcade>(game); }
std::unique_ptr<Scene> makeStageScene(Game& game) { return std::make_unique<StageScene>(game); }

}  // namespace vh
