#pragma once

#include <array>
#include <span>
#include <vector>

namespace vh::synth {

// The highest level a sound may reach, between samples too (true peak), with
// room for the rounding to 16 bits and for a loop's tail folded into its start.
inline constexpr double kCeilingDb = -1.5;

// The wave a quarter, half and three quarters of the way from one sample to
// the next, from the 16 samples around (the 8th and 9th are the two).
inline constexpr int kAround = 16;
std::array<float, 3> between(std::span<const float, kAround> around);

// The level between and at samples, seen four times finer (as BS.1770's true
// peak); the largest magnitude around each sample, from it to the next.
std::vector<float> truePeaks(const std::vector<float>& s);

// Turns the sound down just where it would pass the ceiling, smoothly
// (looking ahead, easing back over 60 ms), so no peak is ever flattened; the
// rest of the sound is left as it is.
void limitTruePeak(std::vector<float>& s, double ceilingDb = kCeilingDb);

}  // namespace vh::synth
