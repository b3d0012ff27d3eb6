#include "screens/character_selection.hpp"

#include <string>

#include "data/game_database.hpp"
#include "platform/platform.hpp"
#include "play/scene.hpp"
#include "platform/text_units.hpp"

namespace vh {

namespace {

constexpr int kOfficers = 4;
constexpr std::size_t kMaxNameUnits = 8;

class CharacterSelection : public Scene {
 public:
  using Scene::Scene;

  void setUp() override {
    for (int i = 1; i <= kOfficers; ++i) hide(check(i));
    hide("btn_next");
    setText("required_txt", "");
    onClick("newgoBack_SG", [this] {
      stopAllSounds();
      go(SceneId::SelectGame);
    });
    play("hereitcomes", 1000, 10);
    for (int i = 1; i <= kOfficers; ++i) {
      onClick("btn_officer" + std::to_string(i), [this, i] { pickOfficer(i); });
    }
    onClick("btn_next", [this] { next(); });
    onClick("story_home", [this] { go(SceneId::MainMenu); });

    // Typing goes to the name field straight away; Enter there is NEXT,
    // once NEXT is up.
    platform().device.setTextInput(true);
    platform().input.setFocus(object("input_name").id);
    object("input_name").input.submit = [this] {
      if (object("btn_next").visible) next();
    };
  }

 private:
  static std::string check(int officer) { return "img_check" + std::to_string(officer); }

  void pickOfficer(int officer) {
    play("correct", 0, 0);
    for (int i = 1; i <= kOfficers; ++i) show(check(i), i == officer);
    show("btn_next");
    state().character = "officer" + std::to_string(officer);
  }

  void next() {
    GameState& s = state();
    s.username = object("input_name").text;  // exactly as typed
    const std::size_t units = utf16Length(s.username);
    if (units > kMaxNameUnits) {
      setText("required_txt", "* (MAX. OF 8 CHARACTERS)");
      return;
    }
    if (units == 0) {
      setText("required_txt", "* REQUIRED");
      return;
    }
    stopAllSounds();
    if (!isStoryMode(s)) {
      go(SceneId::Arcade);
      return;
    }
    // The country page is set up first; the saved game is written after it.
    SceneHost& g = host();
    g.changeScene(SceneId::CountrySelection);
    s.country = "china";
    const auto id = g.database().createSavedGame(s.username, s.character, s.country);
    s.row_ID = id.value_or(0);
  }
};

}  // namespace

std::unique_ptr<Scene> makeCharacterSelection(SceneHost& host) { return std::make_unique<CharacterSelection>(host); }

}  // namespace vh
