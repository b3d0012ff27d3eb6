#include "screens/road_screens.hpp"

#include <array>
#include <string>

#include "app/game.hpp"
#include "arcade/arcade_picks.hpp"
#include "screens/link_screen.hpp"
#include "stages/countries.hpp"

namespace vh {

namespace {

std::string_view walkthroughOf(const GameState& s) { return countryById(s.play_country).walkthrough; }
std::string_view conveyorOf(const GameState& s) { return countryById(s.play_country).conveyor; }
std::string_view handheldOf(const GameState& s) { return countryById(s.play_country).handheld; }

constexpr std::array kLoadGameLinks = {
    Link{.button = "btnGo_Load", .to = "Country Selection"},
    Link{.button = "loadgoBack_SG", .to = "Select Game"},
};
constexpr std::array kTutorial1Links = {
    Link{.button = "next_tut", .to = "Illegal_Items", .stopsSounds = false},
    Link{.button = "skip_tut1", .to = "Illegal_Items", .stopsSounds = false},
    Link{.button = "go2_back", .to = "Country Selection"},
};
constexpr std::array kTutorial2Links = {
    Link{.button = "next_tut2", .to = "Illegal_Items_2", .stopsSounds = false},
    Link{.button = "skip_tut2", .to = "Illegal_Items_2", .stopsSounds = false},
};
constexpr std::array kTutorial3Links = {
    Link{.button = "next_tut3", .to = "Illegal_Items_3", .stopsSounds = false},
    Link{.button = "skip_tut3", .to = "Illegal_Items_3", .stopsSounds = false},
};
constexpr std::array kIllegalItemsLinks = {
    Link{.button = "btnGo", .toByState = walkthroughOf},
    Link{.button = "go3_back", .to = "Tutorial_1"},
};
constexpr std::array kIllegalItems2Links = {
    Link{.button = "btnGo_Con", .toByState = conveyorOf},
    Link{.button = "go4_back", .to = "Tutorial_2"},
};
constexpr std::array kIllegalItems3Links = {
    Link{.button = "btnGo_Hand", .toByState = handheldOf},
    Link{.button = "go5_back", .to = "Tutorial_3"},
};
constexpr std::array kIllegalItemsArcadeLinks = {
    Link{.button = "btnGo", .to = "Arcade"},
};
constexpr std::array kTutorial4Links = {Link{.button = "next_tut4", .to = "Boss"}};
constexpr std::array kTutorial5Links = {Link{.button = "next_tut5", .to = "Boss2"}};
constexpr std::array kTutorial6Links = {Link{.button = "next_tut6", .to = "Boss3"}};

constexpr LinkScreenDef kLoadGame{.scene = "Load Game", .links = kLoadGameLinks};
constexpr LinkScreenDef kTutorial1{
    .scene = "Tutorial_1", .links = kTutorial1Links, .sound = "hereitcomes", .soundOffsetMs = 1000, .soundLoops = 10};
constexpr LinkScreenDef kTutorial2{
    .scene = "Tutorial_2", .links = kTutorial2Links, .sound = "hereitcomes", .soundOffsetMs = 1000, .soundLoops = 10};
constexpr LinkScreenDef kTutorial3{
    .scene = "Tutorial_3", .links = kTutorial3Links, .sound = "hereitcomes", .soundOffsetMs = 1000, .soundLoops = 10};
constexpr LinkScreenDef kIllegalItems{.scene = "Illegal_Items", .links = kIllegalItemsLinks};
constexpr LinkScreenDef kIllegalItems2{.scene = "Illegal_Items_2", .links = kIllegalItems2Links};
constexpr LinkScreenDef kIllegalItems3{.scene = "Illegal_Items_3", .links = kIllegalItems3Links};
constexpr LinkScreenDef kIllegalItemsArcade{.scene = "Illegal_Items_Arcade", .links = kIllegalItemsArcadeLinks};
constexpr LinkScreenDef kTutorial4{
    .scene = "Tutorial_4", .links = kTutorial4Links, .sound = "boss_tutorial", .soundOffsetMs = 1000, .soundLoops = 100};
constexpr LinkScreenDef kTutorial5{
    .scene = "Tutorial_5", .links = kTutorial5Links, .sound = "boss_tutorial", .soundOffsetMs = 2000, .soundLoops = 200};
constexpr LinkScreenDef kTutorial6{
    .scene = "Tutorial_6", .links = kTutorial6Links, .sound = "boss_tutorial", .soundOffsetMs = 3000, .soundLoops = 300};

class LoadGame : public LinkScreen {
 public:
  explicit LoadGame(Game& game) : LinkScreen(game, kLoadGame) {}
  void setUp() override {
    LinkScreen::setUp();
    hide("btnGo_Load");
    hide("trash_game");
  }
};

// Both high-score screens: home leads back, trash empties the screen's own table.
class HighScoreScreen : public Scene {
 public:
  HighScoreScreen(Game& game, ScoreTable table, std::string_view home, std::string_view trash)
      : Scene(game), table_(table), home_(home), trash_(trash) {}
  void setUp() override {
    onClick(home_, [this] {
      stopAllSounds();
      go("Main Menu");
    });
    onClick(trash_, [this] {
      if (!database().clearScores(table_)) {
        log("ERROR");
        return;
      }
      go("Main Menu");
    });
  }

 private:
  ScoreTable table_;
  std::string_view home_, trash_;
};

class CharacterSelection : public Scene {
 public:
  using Scene::Scene;
  void setUp() override {
    play("hereitcomes", 1000, 10);
    hide("btn_next");
    for (int i = 1; i <= 4; ++i) {
      const std::string n = std::to_string(i);
      hide("img_check" + n);
      onClick("btn_officer" + n, [this, i] { chooseOfficer(i); });
    }
    onClick("btn_next", [this] {
      stopAllSounds();
      state().username = object("input_name").text;
      go(isStoryMode(state()) ? "Country Selection" : "Arcade");
    });
    onClick("newgoBack_SG", [this] {
      stopAllSounds();
      go("Select Game");
    });
    onClick("story_home", [this] { go("Main Menu"); });
  }

 private:
  void chooseOfficer(int officer) {
    state().character = "officer" + std::to_string(officer);
    for (int i = 1; i <= 4; ++i) show("img_check" + std::to_string(i), i == officer);
    show("btn_next");
  }
};

class CountrySelection : public Scene {
 public:
  using Scene::Scene;
  void setUp() override {
    state().resetForCountrySelection();
    state().play_country = std::string(kCountries[0].id);
    play(std::string(kCountries[0].music), 0, 100);
    onClick("btn_goTutorial", [this] {
      stopAllSounds();
      go("Tutorial_1");
    });
    onClick("go1_back", [this] {
      stopAllSounds();
      go("Select Game");
    });
  }
};

class Arcade : public Scene {
 public:
  using Scene::Scene;
  void setUp() override {
    GameState& s = state();
    s.rand = platform().random.fromOneTo(11);
    if (s.gplayed != 0 && s.gplayed % 4 == 0) s.rand = 12;
    setText("gplayedtext", "Played: " + std::to_string(s.gplayed));
    onClick("arcade_btnGo", [this] {
      go(arcadePickScene(state().rand));
      state().gplayed += 1;
      state().arcade_target += 1000;
    });
    onClick("arc_home", [this] {
      if (state().score != 0) {
        database().recordScore(ScoreTable::Arcade, state().username, state().score);
        go("Arcade_High_Scores");
      } else {
        go("Main Menu");
      }
    });
    onClick("btn_help", [this] { go("Illegal_Items_Arcade"); });
  }
};

class EndingGame : public Scene {
 public:
  using Scene::Scene;
  void setUp() override {
    play("stage_clear", 0, 10);
    onClick("save_Story", [this] {
      stopAllSounds();
      database().recordScore(ScoreTable::Story, state().username, state().score);
      go("Country Selection");
    });
  }
};

class StageScene : public Scene {
 public:
  using Scene::Scene;
  void setUp() override {}
};

}  // namespace

std::unique_ptr<Scene> makeLoadGame(Game& game) { return std::make_unique<LoadGame>(game); }
std::unique_ptr<Scene> makeStoryHighScores(Game& game) {
  return std::make_unique<HighScoreScreen>(game, ScoreTable::Story, "home_btn", "trash_btn");
}
std::unique_ptr<Scene> makeArcadeHighScores(Game& game) {
  return std::make_unique<HighScoreScreen>(game, ScoreTable::Arcade, "arcadehs_home_btn", "arcadehs_trash_btn");
}
std::unique_ptr<Scene> makeCharacterSelection(Game& game) { return std::make_unique<CharacterSelection>(game); }
std::unique_ptr<Scene> makeCountrySelection(Game& game) { return std::make_unique<CountrySelection>(game); }
std::unique_ptr<Scene> makeTutorial1(Game& game) { return std::make_unique<LinkScreen>(game, kTutorial1); }
std::unique_ptr<Scene> makeTutorial2(Game& game) { return std::make_unique<LinkScreen>(game, kTutorial2); }
std::unique_ptr<Scene> makeTutorial3(Game& game) { return std::make_unique<LinkScreen>(game, kTutorial3); }
std::unique_ptr<Scene> makeIllegalItems(Game& game) { return std::make_unique<LinkScreen>(game, kIllegalItems); }
std::unique_ptr<Scene> makeIllegalItems2(Game& game) { return std::make_unique<LinkScreen>(game, kIllegalItems2); }
std::unique_ptr<Scene> makeIllegalItems3(Game& game) { return std::make_unique<LinkScreen>(game, kIllegalItems3); }
std::unique_ptr<Scene> makeIllegalItemsArcade(Game& game) {
  return std::make_unique<LinkScreen>(game, kIllegalItemsArcade);
}
std::unique_ptr<Scene> makeArcade(Game& game) { return std::make_unique<Arcade>(game); }
std::unique_ptr<Scene> makeTutorial4(Game& game) { return std::make_unique<LinkScreen>(game, kTutorial4); }
std::unique_ptr<Scene> makeTutorial5(Game& game) { return std::make_unique<LinkScreen>(game, kTutorial5); }
std::unique_ptr<Scene> makeTutorial6(Game& game) { return std::make_unique<LinkScreen>(game, kTutorial6); }
std::unique_ptr<Scene> makeEndingGame(Game& game) { return std::make_unique<EndingGame>(game); }
std::unique_ptr<Scene> makeStageScene(Game& game) { return std::make_unique<StageScene>(game); }

}  // namespace vh
