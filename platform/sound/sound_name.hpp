#pragma once

#include <cstdint>
#include <string_view>

#include "platform/sound/sound_names.hpp"

namespace vh {

// A sound the game plays, named in the code and checked when the game is
// built: a name the synthesiser does not make does not compile. It is the
// sound's place in the synthesiser's table (synth::SoundId) underneath, as
// every backend takes it. Empty means none.
class SoundName {
 public:
  constexpr SoundName() = default;
  // Implicit, so rows and calls read as plain names: play("buzzer", 0, 0).
  consteval SoundName(const char* name)  // NOLINT(google-explicit-constructor)
      : index_(static_cast<std::uint8_t>(synth::soundIndex(synth::soundId(name)))) {}

  constexpr bool empty() const { return index_ == kNone; }
  // Only when not empty.
  constexpr synth::SoundId id() const { return static_cast<synth::SoundId>(index_); }
  constexpr std::string_view view() const { return empty() ? std::string_view() : synth::soundName(id()); }
  constexpr bool operator==(const SoundName&) const = default;

 private:
  static constexpr std::uint8_t kNone = 0xff;
  static_assert(synth::kSoundCount < kNone);
  std::uint8_t index_ = kNone;
};

}  // namespace vh
