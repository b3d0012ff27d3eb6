#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vh {

// The one record of the player and the running game, alive for the whole run.
struct GameState {
  std::string username;
  std::string character;     // "officer1" .. "officer4"
  std::string country;       // story progress: "china", "philippines", "dubai"
  std::string play_country;  // the country being played now
  int select = 0;            // 0 main menu, 1 story mode, 2 arcade mode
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

enum class Mode { None = 0, Story = 1, Arcade = 2 };

inline bool isStoryMode(const GameState& s) { return s.select == static_cast<int>(Mode::Story); }

}  // namespace vh
