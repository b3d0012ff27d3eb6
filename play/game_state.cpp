/*
 * Resets the player's record for a new run and answers its fields by name as text. Both resets
 * leave the user name, character, countries, saved-game ID and arcade pick as they were.
 */
#include "play/game_state.hpp"

namespace vh {

void GameState::resetForMainMenu() {
  target_score = 0;
  arcade_target = 1500;
  score = 0;
  temp_score = 0;
  combo = 0;
  lives = 3;
  select = Mode::None;
  gplayed = 0;
}

// Unlike the main menu's reset, this one leaves arcade_target alone and sets the mode to Story.
void GameState::resetForCountrySelection() {
  target_score = 0;
  score = 0;
  temp_score = 0;
  combo = 0;
  lives = 3;
  select = Mode::Story;
  gplayed = 0;
}

// Looks the name up in tables of member pointers, one table per member type. A name found nowhere
// gives nullopt, so a new field needs its own row here.
std::optional<std::string> GameState::field(std::string_view name) const {
  struct Text {
    std::string_view name;
    const std::string GameState::*member;
  };
  struct Number {
    std::string_view name;
    int GameState::*member;
  };
  static constexpr Text texts[] = {{"username", &GameState::username},
                                   {"character", &GameState::character},
                                   {"country", &GameState::country},
                                   {"play_country", &GameState::play_country}};
  struct Id {
    std::string_view name;
    std::int64_t GameState::*member;
  };
  static constexpr Id ids[] = {{"row_ID", &GameState::row_ID}};
  static constexpr Number numbers[] = {
      {"score", &GameState::score},
      {"temp_score", &GameState::temp_score}, {"combo", &GameState::combo},
      {"lives", &GameState::lives},           {"target_score", &GameState::target_score},
      {"arcade_target", &GameState::arcade_target}, {"gplayed", &GameState::gplayed},
      {"rand", &GameState::rand}};
  for (const Text& t : texts) {
    if (t.name == name) return this->*t.member;
  }
  // An enum class member fits none of the tables, so it is turned into its number here: Story
  // gives "1".
  if (name == "select") return std::to_string(static_cast<int>(select));
  for (const Number& n : numbers) {
    if (n.name == name) return std::to_string(this->*n.member);
  }
  for (const Id& n : ids) {
    if (n.name == name) return std::to_string(this->*n.member);
  }
  return std::nullopt;
}

}  // namespace vh
