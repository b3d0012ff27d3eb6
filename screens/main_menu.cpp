#include "screens/main_menu.hpp"

#include "data/game_database.hpp"
#include "platform/core/platform.hpp"
#include "play/needed_objects.hpp"
#include "play/scene.hpp"
#include "platform/core/stage.hpp"

namespace vh {

namespace {
constexpr double kTitleStep = 15;
constexpr double kCentre = kStageWidth / 2.0;
constexpr NeededObjects kMainMenuObjects{"btn_story",  "btn_arcade", "btn_highscore",
                                         "btn_credits", "title_left", "title_right"};
}  // namespace

void MainMenu::setUp() {
  platform().device.keepAwake();
  stopAllSounds();
  state().resetForMainMenu();
  play("airplane", 0, 10);
  // The hall's windows show a living sky: clouds drifting, a plane crossing.
  for (const DisplayObject* backdrop : platform().display.ofClass("bg_concourse")) {
    platform().display.get(backdrop->id)->hint.role = DrawHint::Role::Sky;
  }

  // One update per title half, as the slide is attached to both: it runs
  // twice a frame, so each half moves up to 30 px a frame in 15 px steps.
  slides_[0] = onFrame([this] { slideTitles(); });
  slides_[1] = onFrame([this] { slideTitles(); });

  onClick(kMainMenuObjects["btn_story"], [this] {
    state().select = Mode::Story;
    stopAllSounds();
    go(SceneId::SelectGame);
  });
  onClick(kMainMenuObjects["btn_arcade"], [this] {
    state().select = Mode::Arcade;
    stopAllSounds();
    go(SceneId::CharacterSelection);
  });
  onClick(kMainMenuObjects["btn_highscore"], [this] {
    stopAllSounds();
    go(SceneId::HighScores);
  });
  onClick(kMainMenuObjects["btn_credits"], [this] {
    stopAllSounds();
    go(SceneId::Credits);
  });

  database().ensureOpen();
  sayWhetherSavesAreKept();
  // The browser's store may fail or come back while the menu is shown.
  kit().onSavesKeptChange([this] { sayWhetherSavesAreKept(); });
}

void MainMenu::sayWhetherSavesAreKept() {
  savesNotice_.show(kit(), !platform().savesKept.kept() || !database().isOpen());
}

void MainMenu::slideTitles() {
  DisplayObject& left = object(kMainMenuObjects["title_left"]);
  DisplayObject& right = object(kMainMenuObjects["title_right"]);
  if (left.x <= kCentre) left.x += kTitleStep;
  if (right.x >= kCentre) right.x -= kTitleStep;
  // Both in: the slides are let go, and with nothing left to do each frame
  // the idle menu's loop sleeps until something is due.
  if (left.x > kCentre && right.x < kCentre) {
    for (const UpdateId id : slides_) detachFrame(id);
  }
}

std::unique_ptr<Scene> makeMainMenu(SceneHost& host) { return std::make_unique<MainMenu>(host); }
std::span<const std::string_view> mainMenuObjects() { return kMainMenuObjects.all(); }

}  // namespace vh
