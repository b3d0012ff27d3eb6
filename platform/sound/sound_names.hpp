#pragma once

#include <array>
#include <string_view>

namespace vh::synth {

// The name of every sound the synthesiser makes, in the order of its table.
inline constexpr std::array<std::string_view, 18> kSoundNames = {
    "airplane",      "hereitcomes",   "china_sound",   "manlalatik", "indian_flute", "BG",
    "excite_sfx",    "handheld_sfx",  "boss1_bgsound", "boss2_bgsound", "boss3_bgsound", "boss_tutorial",
    "stage_clear",   "beep",          "correct",       "buzzer",     "punch",        "bomb_explode",
};

constexpr bool isSoundName(std::string_view name) {
  for (std::string_view n : kSoundNames) {
    if (n == name) return true;
  }
  return false;
}

}  // namespace vh::synth
