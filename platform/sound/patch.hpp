#pragma once

namespace vh::synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise, Pluck };
enum class FilterMode { Low, Band, High };

// One instrument: how a single note sounds. Every field has a "does nothing"
// default so a patch names only what makes it itself.
struct Patch {
  Wave wave = Wave::Sine;
  // Envelope in seconds; sustain is a level (0..1). Decay falls exponentially
  // and is near silence after `decay` seconds when sustain is 0.
  float attack = 0.005f, decay = 0.2f, sustain = 1.0f, release = 0.05f;
  float gate = 1.0f;  // part of the written length the note is held
  float gain = 1.0f;
  // Lowpass/bandpass/highpass: cutoff = cutoffHz + cutoffKey * note frequency
  // + cutoffEnv * envelope level; no filter when all are 0.
  FilterMode filter = FilterMode::Low;
  float cutoffHz = 0, cutoffKey = 0, cutoffEnv = 0, resonance = 0.7f;
  float detuneCents = 0;  // a second oscillator this far above, for width
  float noise = 0;        // white noise mixed in (breath, chiff, rattle)
  // A sine partial at `partialRatio` times the note, fading on its own:
  // gongs, bells and bars.
  float partialRatio = 0, partial = 0, partialDecay = 0.3f;
  // Pitch starts `sweep` times higher and falls back within `sweepTime`: drums, zaps.
  float sweep = 1, sweepTime = 0.05f;
  float vibratoHz = 0, vibratoSemitones = 0, vibratoDelay = 0;
  float pluckDamping = 0.996f;  // Pluck only: how fast the string dies away
  bool pitched = true;          // false: percussion, whose note only picks a colour
  // Semitones every note is moved: bass and drums sound an octave up, where a
  // phone's speaker still plays them.
  float transpose = 0;
  // Every voice is high-passed here: below it a small speaker only wastes
  // power, and the harmonics carry the bass.
  float lowCutHz = 80;
};

}  // namespace vh::synth
