#pragma once

#include <string_view>

#include "platform/sound/sound_names.hpp"

namespace vh {

// The name of a sound the game plays, checked when the game is built: a
// name the synthesiser does not make does not compile. Empty means none.
class SoundName {
 public:
  constexpr SoundName() = default;
  // Implicit, so rows and calls read as plain names: play("buzzer", 0, 0).
  consteval SoundName(const char* name) : name_(name) {  // NOLINT(google-explicit-constructor)
    if (!synth::isSoundName(name_)) throw "not a sound the synthesiser makes";
  }

  constexpr std::string_view view() const { return name_; }
  constexpr bool empty() const { return name_.empty(); }
  friend constexpr bool operator==(SoundName a, SoundName b) { return a.name_ == b.name_; }

 private:
  std::string_view name_;
};

}  // namespace vh
