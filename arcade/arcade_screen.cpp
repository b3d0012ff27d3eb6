#include "arcade/arcade_screen.hpp"

#include <array>
#include <string>

#include "data/game_database.hpp"
#include "platform/core/platform.hpp"
#include "play/needed_objects.hpp"
#include "play/scene.hpp"
#include "arcade/arcade_picks.hpp"

namespace vh {

namespace {

constexpr int kDrawnPicks = 11;   // the forced boss is never drawn
constexpr int kForcedPick = 12;
constexpr int kForcedEvery = 4;   // games 5, 9, 13, ... are the forced boss
constexpr int kTargetStep = 1000;
constexpr NeededObjects kOwnObjects{"gplayedtext", "arcade_btnGo", "arc_home", "btn_help"};
constexpr NeededObjects kBadges{"arcade_badge1", "arcade_badge2", "arcade_badge3"};
constexpr auto kObjects = kOwnObjects + kBadges;

class Arcade : public Scene {
 public:
  using Scene::Scene;

  void setUp() override {
    GameState& s = state();
    s.rand = platform().random.fromOneTo(kDrawnPicks);
    if (s.gplayed != 0 && s.gplayed % kForcedEvery == 0) s.rand = kForcedPick;
    showLives(s.lives);
    setText(kOwnObjects["gplayedtext"], "Played: " + std::to_string(s.gplayed));

    // Go changes scene first: the game's set-up reads the old target.
    onClick(kOwnObjects["arcade_btnGo"], [this] {
      SceneHost& g = host();
      g.changeScene(arcadePickScene(g.state().rand));
      g.state().gplayed += 1;
      g.state().arcade_target += kTargetStep;
    });
    onClick(kOwnObjects["arc_home"], [this] { host().recordScore(ScoreExit::ArcadeHome, {}); });
    onClick(kOwnObjects["btn_help"], [this] { go(SceneId::IllegalItemsArcade); });
  }

 private:
  // Lost lives hide the badges from the first one up; other values leave the layout as it is.
  void showLives(int lives) {
    if (lives < 1 || lives > 3) return;
    for (int i = 0; i < 3; ++i) show(kBadges.at(static_cast<std::size_t>(i)), i >= 3 - lives);
  }
};

}  // namespace

std::unique_ptr<Scene> makeArcade(SceneHost& host) { return std::make_unique<Arcade>(host); }
std::span<const std::string_view> arcadeObjects() { return kObjects.all(); }

}  // namespace vh
