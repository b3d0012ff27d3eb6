/*
 * Builds the whole file in memory: a 44-byte header, then the samples, with each number written
 * low byte first.
 */
#include "platform/sound/wav.hpp"

namespace vh::synth {

std::vector<std::uint8_t> wavBytes(std::span<const std::int16_t> samples, int sampleRate) {
  std::vector<std::uint8_t> out;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.reserve(44 + dataBytes);
  auto tag = [&out](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
  };
  // WAV is little-endian whatever the machine.
  auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&out](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field, 8 bytes, so the header counts for 44 - 8
  // = 36.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);         // PCM
  u16(1);         // mono
  u32(rate);
  u32(rate * 2);  // bytes per second
  u16(2);         // bytes per frame
  u16(16);        // bits per sample
  tag("data");
  u32(dataBytes);
  // The cast keeps the bit pattern: -1 becomes 0xFFFF.
  for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace vh::synth
