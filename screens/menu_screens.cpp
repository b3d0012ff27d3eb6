/*
 * Defines the three plain menus as tables: each one lists its buttons with the scenes they lead
 * to, and LinkScreen does the rest when the menu is set up.
 */
#include "screens/menu_screens.hpp"

#include <array>

#include "screens/link_screen.hpp"

namespace vh {

namespace {

// No entry in these tables sets stopsSounds or toByState, so in all three menus a click stops the
// sounds and goes to the fixed scene.
constexpr std::array kSelectGameLinks = {
    Link{.button = "newGame", .to = SceneId::CharacterSelection},
    Link{.button = "loadGame", .to = SceneId::LoadGame},
    Link{.button = "SG_home_btn", .to = SceneId::MainMenu},
};
constexpr std::array kCreditsLinks = {
    Link{.button = "home_credits", .to = SceneId::MainMenu},
};
constexpr std::array kHighScoresLinks = {
    Link{.button = "HS_Story", .to = SceneId::StoryHighScores},
    Link{.button = "HS_Arcade", .to = SceneId::ArcadeHighScores},
    Link{.button = "HS_home_btn", .to = SceneId::MainMenu},
};

// The definition only views the links, and LinkScreen keeps a reference to the definition, so both
// must outlive the screen; constants at namespace scope do.
constexpr LinkScreenDef kSelectGame{.links = kSelectGameLinks};
constexpr LinkScreenDef kCredits{.links = kCreditsLinks};
constexpr LinkScreenDef kHighScores{.links = kHighScoresLinks};

// Taken from the same tables, so a button added there is among the needed objects too.
constexpr auto kSelectGameObjects = buttonsOf(kSelectGameLinks);
constexpr auto kCreditsObjects = buttonsOf(kCreditsLinks);
constexpr auto kHighScoresObjects = buttonsOf(kHighScoresLinks);

}  // namespace

std::unique_ptr<Scene> makeSelectGame(SceneHost& host) { return std::make_unique<LinkScreen>(host, kSelectGame); }
std::unique_ptr<Scene> makeCredits(SceneHost& host) { return std::make_unique<LinkScreen>(host, kCredits); }
std::unique_ptr<Scene> makeHighScoresMenu(SceneHost& host) { return std::make_unique<LinkScreen>(host, kHighScores); }
std::span<const std::string_view> selectGameObjects() { return kSelectGameObjects; }
std::span<const std::string_view> creditsObjects() { return kCreditsObjects; }
std::span<const std::string_view> highScoresMenuObjects() { return kHighScoresObjects; }

}  // namespace vh
