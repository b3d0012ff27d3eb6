#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vh {

// Main menu, story or arcade; shown by its number (0, 1, 2) in dumps and checks.
enum class Mode { None = 0, Story = 1, Arcade = 2 };

// The one record of the player and the running game, alive for the whole run.
struct GameState {
  std::string username;
  std::string character;     // "officer1" .. "officer4"
  std::string country;       // story progress: "china", "philippines", "dubai"
  std::string play_country;  // the country being played now
  Mode select = Mode::None;  // the mode being played
  int score = 0;
  int temp_score = 0;        // score when the current stage began
  int combo = 0;             // 0 .. 99
  int lives = 3;
  int target_score = 0;
  int arcade_target = 1500;
  int gplayed = 0;
  std::int64_t row_ID = 0;   // ID of the current saved game (the table's 64-bit key)
  int rand = 0;              // the arcade pick, 1 .. 12

  // Every return to the main menu starts a new run.
  void resetForMainMenu();
  // Every visit of the country selection starts a new story country run.
  void resetForCountrySelection();

  // A field by its name, as text (for tests, the scenario runner and dumps).
  std::optional<std::string> field(std::string_view name) const;
};

inline bool isStoryMode(const GameState& s) { return s.select == Mode::Story; }

}  // namespace vh
