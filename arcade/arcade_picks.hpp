#pragma once

#include <array>
#include <string_view>

namespace vh {

// The arcade pick 1..12 and the game it starts.
inline constexpr std::array<std::string_view, 12> kArcadePicks = {
    "China_Walkthrough",       "China_Conveyor",       "China_Handheld",       "Boss",
    "Philippines_Walkthrough", "Philippines_Conveyor", "Philippines_Handheld", "Boss2",
    "Dubai_Walkthrough",       "Dubai_Conveyor",       "Dubai_Handheld",       "Boss3"};

inline constexpr std::string_view arcadePickScene(int pick) {
  if (pick < 1 || pick > 12) return kArcadePicks[0];
  return kArcadePicks[static_cast<std::size_t>(pick - 1)];
}

}  // namespace vh
