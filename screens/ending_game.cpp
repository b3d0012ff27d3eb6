/*
 * Congratulates the player by name, shows the chosen officer and hands the score over for saving
 * on a click.
 */
#include "screens/ending_game.hpp"

#include <array>

#include "data/game_database.hpp"
#include "platform/platform.hpp"
#include "play/scene.hpp"

namespace vh {

namespace {

constexpr double kFigureX = 512, kFigureY = 255;

class EndingGame : public Scene {
 public:
  using Scene::Scene;

  void setUp() override {
    setText("congrats_txt", "Congratulations " + state().username + "! You successfully defeated the boss!");
    play("stage_clear", 0, 10);
    // The character doubles as the sprite's class, such as "officer2". The id is kept because the
    // save handler passes this figure to recordScore.
    figure_ = addSprite(state().character, kFigureX, kFigureY);
    onClick("save_Story", [this] {
      const std::array<ObjectId, 1> figure{figure_};
      host().recordScore(ScoreExit::SaveStory, figure);
    });
  }

 private:
  ObjectId figure_ = 0;
};

}  // namespace

std::unique_ptr<Scene> makeEndingGame(SceneHost& host) { return std::make_unique<EndingGame>(host); }

}  // namespace vh
