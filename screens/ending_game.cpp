/*
 * Congratulates the player by name after a boss win, with the chosen character's figure on the
 * stage, and hands the score to the host when the save button is clicked.
 */
#include "screens/ending_game.hpp"

#include <array>

#include "data/game_database.hpp"
#include "platform/core/platform.hpp"
#include "play/needed_objects.hpp"
#include "play/scene.hpp"

namespace vh {

namespace {

constexpr double kFigureX = 512, kFigureY = 255;
constexpr NeededObjects kObjects{"congrats_txt", "save_Story"};

class EndingGame : public Scene {
 public:
  using Scene::Scene;

  void setUp() override {
    setText(kObjects["congrats_txt"], "Congratulations " + state().username + "! You successfully defeated the boss!");
    play("stage_clear", 0, 10);
    figure_ = addSprite(state().character, kFigureX, kFigureY);
    onClick(kObjects["save_Story"], [this] {
      // The figure's id, kept since setUp(), goes along as a list of one; the array itself lasts
      // only until this handler returns.
      const std::array<ObjectId, 1> figure{figure_};
      host().recordScore(ScoreExit::SaveStory, figure);
    });
  }

 private:
  ObjectId figure_ = 0;
};

}  // namespace

std::unique_ptr<Scene> makeEndingGame(SceneHost& host) { return std::make_unique<EndingGame>(host); }
std::span<const std::string_view> endingGameObjects() { return kObjects.all(); }

}  // namespace vh
