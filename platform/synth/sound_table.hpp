#pragma once

#include <span>
#include <string_view>

#include "platform/synth/patch.hpp"

namespace vh::synth {

// Music loops under a screen or stage; an effect answers one moment.
enum class SoundKind { Music, Effect };

// One part of a sound: an instrument playing a note sequence. A part shorter
// than its sound repeats until the sound ends.
struct Layer {
  const Patch* patch;
  std::string_view notes;  // see note_sequence.hpp
  float gain = 1.0f;
};

struct SoundDef {
  std::string_view name;  // as the game plays it
  SoundKind kind;
  float bpm;              // a step is a sixteenth note at this tempo
  int lengthSteps;        // 0: until the last note has died away
  std::span<const Layer> layers;
};

// Every sound the game plays.
std::span<const SoundDef> soundTable();
const SoundDef* findSound(std::string_view name);

}  // namespace vh::synth
