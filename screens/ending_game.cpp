#include "screens/ending_game.hpp"

#include <array>

#include "app/game.hpp"
#include "data/score_recording.hpp"

namespace vh {

namespace {

constexpr double kFigureX = 512, kFigureY = 255;

class EndingGame : public Scene {
 public:
  using Scene::Scene;

  void setUp() override {
    setText("congrats_txt", "Congratulations " + state().username + "! You successfully defeated the boss!");
    play("stage_clear", 0, 10);
    figure_ = addSprite(state().character, kFigureX, kFigureY);
    onClick("save_Story", [this] {
      const std::array<ObjectId, 1> figure{figure_};
      recordScore(game(), ScoreExit::SaveStory, figure);
    });
  }

 private:
  ObjectId figure_ = 0;
};

}  // namespace

std::unique_ptr<Scene> makeEndingGame(Game& game) { return std::make_unique<EndingGame>(game); }

}  // namespace vh
