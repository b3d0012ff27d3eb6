#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vh::synth {

// The name of every sound the synthesiser makes, in the order of its table.
inline constexpr std::array<std::string_view, 18> kSoundNames = {
    "airplane",      "hereitcomes",   "china_sound",   "manlalatik", "indian_flute", "BG",
    "excite_sfx",    "handheld_sfx",  "boss1_bgsound", "boss2_bgsound", "boss3_bgsound", "boss_tutorial",
    "stage_clear",   "beep",          "correct",       "buzzer",     "punch",        "bomb_explode",
};
inline constexpr std::size_t kSoundCount = kSoundNames.size();

// A sound by its place in the table: what the game hands a backend, which
// keeps its made sounds in a table of the same order.
enum class SoundId : std::uint8_t {};

constexpr std::size_t soundIndex(SoundId id) { return static_cast<std::size_t>(id); }
// As records and logs show it.
constexpr std::string_view soundName(SoundId id) { return kSoundNames[soundIndex(id)]; }

// Every sound, in the table's order.
constexpr std::array<SoundId, kSoundCount> allSounds() {
  std::array<SoundId, kSoundCount> all{};
  for (std::size_t i = 0; i < kSoundCount; ++i) all[i] = static_cast<SoundId>(i);
  return all;
}

// The sound of that name, if the synthesiser makes one.
constexpr std::optional<SoundId> findSoundId(std::string_view name) {
  for (std::size_t i = 0; i < kSoundCount; ++i) {
    if (kSoundNames[i] == name) return static_cast<SoundId>(i);
  }
  return std::nullopt;
}

// A name written in the code: one the synthesiser does not make does not compile.
consteval SoundId soundId(std::string_view name) {
  const std::optional<SoundId> id = findSoundId(name);
  if (!id) throw "not a sound the synthesiser makes";
  return *id;
}

}  // namespace vh::synth
