#pragma once

#include <span>
#include <string_view>

#include "platform/sound/patch.hpp"
#include "platform/sound/sound_names.hpp"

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
  int lengthSteps;        // music: the loop, whole bars; 0: until the last note has died away
  std::span<const Layer> layers;  // music: the loop, which repeats
  // Music the game starts part-way in: what comes before the loop, exactly as
  // long as the game's offset, so every repeat starts on a bar line. Its
  // notes are cut where the loop begins.
  int introSteps = 0;
  std::span<const Layer> intro = {};
  int barSteps = 16;      // steps to a bar
};

// Every sound the game plays.
std::span<const SoundDef> soundTable();
const SoundDef& soundDef(SoundId id);
const SoundDef* findSound(std::string_view name);

}  // namespace vh::synth
