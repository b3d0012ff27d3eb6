#pragma once

#include <cstdint>
#include <span>

#include "platform/sound/patch.hpp"

namespace vh::synth {

inline constexpr int kSampleRate = 44100;

// Frames one note lasts: held for holdSeconds * gate, then its release.
std::size_t noteFrames(const Patch& patch, double holdSeconds);

// Adds one note into `out`, which begins where the note begins; the note is
// cut where `out` ends. `seed` feeds the noise and changes each call, so
// repeated drum hits are not identical.
void addNote(const Patch& patch, float midiPitch, float velocity, double holdSeconds, std::span<float> out,
             std::uint32_t& seed);

}  // namespace vh::synth
