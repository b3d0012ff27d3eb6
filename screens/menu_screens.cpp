#include "screens/menu_screens.hpp"

#include <array>

#include "screens/link_screen.hpp"

namespace vh {

namespace {

constexpr std::array kSelectGameLinks = {
    Link{.button = "newGame", .to = "Character Selection"},
    Link{.button = "loadGame", .to = "Load Game"},
    Link{.button = "SG_home_btn", .to = "Main Menu"},
};
constexpr std::array kCreditsLinks = {
    Link{.button = "home_credits", .to = "Main Menu"},
};
constexpr std::array kHighScoresLinks = {
    Link{.button = "HS_Story", .to = "Story_High Scores"},
    Link{.button = "HS_Arcade", .to = "Arcade_High_Scores"},
    Link{.button = "HS_home_btn", .to = "Main Menu"},
};

constexpr LinkScreenDef kSelectGame{.scene = "Select Game", .links = kSelectGameLinks};
constexpr LinkScreenDef kCredits{.scene = "Credits", .links = kCreditsLinks};
constexpr LinkScreenDef kHighScores{.scene = "High_Scores", .links = kHighScoresLinks};

}  // namespace

std::unique_ptr<Scene> makeSelectGame(SceneHost& host) { return std::make_unique<LinkScreen>(host, kSelectGame); }
std::unique_ptr<Scene> makeCredits(SceneHost& host) { return std::make_unique<LinkScreen>(host, kCredits); }
std::unique_ptr<Scene> makeHighScoresMenu(SceneHost& host) { return std::make_unique<LinkScreen>(host, kHighScores); }

}  // namespace vh
