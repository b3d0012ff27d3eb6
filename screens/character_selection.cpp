/*
 * Runs the page where the player picks an officer and types a name. Set-up hides NEXT and the
 * check marks; picking an officer marks it, stores it in the game state and shows NEXT. An
 * accepted name leads to the Arcade screen in arcade mode, and in story mode to the country page
 * with a new saved game.
 */
#include "screens/character_selection.hpp"

#include <string>

#include "data/game_database.hpp"
#include "platform/core/platform.hpp"
#include "play/needed_objects.hpp"
#include "play/scene.hpp"
#include "platform/core/text_units.hpp"

namespace vh {

namespace {

constexpr NeededObjects kOwnObjects{"btn_next", "required_txt", "newgoBack_SG", "story_home", "input_name"};
constexpr NeededObjects kOfficerButtons{"btn_officer1", "btn_officer2", "btn_officer3", "btn_officer4"};
constexpr NeededObjects kChecks{"img_check1", "img_check2", "img_check3", "img_check4"};
constexpr auto kObjects = kOwnObjects + kOfficerButtons + kChecks;
constexpr int kOfficers = static_cast<int>(kOfficerButtons.names.size());
// Officer number i indexes both lists, so they must be equally long.
static_assert(kChecks.names.size() == kOfficerButtons.names.size());
// Counted in UTF-16 units, not bytes: a character outside the basic plane, such as most emoji,
// takes two, so four of them fill the limit.
constexpr std::size_t kMaxNameUnits = 8;

class CharacterSelection : public Scene {
 public:
  using Scene::Scene;

  void setUp() override {
    for (int i = 1; i <= kOfficers; ++i) hide(check(i));
    hide(kOwnObjects["btn_next"]);
    setText(kOwnObjects["required_txt"], "");
    onClick(kOwnObjects["newgoBack_SG"], [this] {
      stopAllSounds();
      go(SceneId::SelectGame);
    });
    play("hereitcomes", 1000, 10);
    for (int i = 1; i <= kOfficers; ++i) {
      onClick(kOfficerButtons.at(static_cast<std::size_t>(i - 1)), [this, i] { pickOfficer(i); });
    }
    onClick(kOwnObjects["btn_next"], [this] { next(); });
    onClick(kOwnObjects["story_home"], [this] { go(SceneId::MainMenu); });

    // Typing goes to the name field straight away; Enter there is NEXT,
    // once NEXT is up.
    platform().device.setTextInput(true);
    platform().input.setFocus(object(kOwnObjects["input_name"]).id);
    // Without the test, Enter in the field would get past the hidden button with no officer
    // picked.
    object(kOwnObjects["input_name"]).input.submit = [this] {
      if (object(kOwnObjects["btn_next"]).visible) next();
    };
  }

 private:
  static std::string_view check(int officer) { return kChecks.at(static_cast<std::size_t>(officer - 1)); }

  void pickOfficer(int officer) {
    play("correct", 0, 0);
    for (int i = 1; i <= kOfficers; ++i) show(check(i), i == officer);
    show(kOwnObjects["btn_next"]);
    state().character = "officer" + std::to_string(officer);
  }

  void next() {
    GameState& s = state();
    // Stored before the checks, so a refused name stays in the state until the next try.
    s.username = object(kOwnObjects["input_name"]).text;  // exactly as typed
    const std::size_t units = utf16Length(s.username);
    if (units > kMaxNameUnits) {
      setText(kOwnObjects["required_txt"], "* (MAX. OF 8 CHARACTERS)");
      return;
    }
    if (units == 0) {
      setText(kOwnObjects["required_txt"], "* REQUIRED");
      return;
    }
    stopAllSounds();
    if (!isStoryMode(s)) {
      go(SceneId::Arcade);
      return;
    }
    // The country page is set up first; the saved game is written after it.
    SceneHost& g = host();
    // This scene is left here, so the lines after it work through s and g, taken beforehand, and
    // not through the scene's own members.
    g.changeScene(SceneId::CountrySelection);
    s.country = "china";
    const auto id = g.database().createSavedGame(s.username, s.character, s.country);
    // With no id from the database, row_ID becomes 0 and the game goes on.
    s.row_ID = id.value_or(0);
  }
};

}  // namespace

std::unique_ptr<Scene> makeCharacterSelection(SceneHost& host) { return std::make_unique<CharacterSelection>(host); }
std::span<const std::string_view> characterSelectionObjects() { return kObjects.all(); }

}  // namespace vh
