#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vh::synth {

// A mono 16-bit PCM WAV file, whole, as bytes.
std::vector<std::uint8_t> wavBytes(std::span<const std::int16_t> samples, int sampleRate);

}  // namespace vh::synth
