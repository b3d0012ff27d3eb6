#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/synth/sound_table.hpp"
#include "platform/synth/voice.hpp"

namespace vh::synth {

// Levels every rendered sound is brought to. Music sits at one loudness;
// effects are louder so they cut through it. The peaks are chosen so the
// title music and three effects at once still add up below full scale.
inline constexpr float kMusicRms = 0.055f;
inline constexpr float kMusicPeak = 0.22f;
inline constexpr float kEffectPeak = 0.25f;

// A start part-way into a sound fades in over this long, so it does not
// begin with a jump; the end of every sound fades to silence.
inline constexpr int kStartFadeFrames = kSampleRate / 200;  // 5 ms

// One sound as mono float samples at kSampleRate, before its level is set.
std::vector<float> renderRaw(const SoundDef& def);

// One sound as 16-bit mono samples at kSampleRate, level set, ends faded.
std::vector<std::int16_t> render(const SoundDef& def);

struct RenderedSound {
  std::string_view name;
  SoundKind kind;
  std::vector<std::int16_t> samples;
};

// Every sound in the table.
std::vector<RenderedSound> renderAll();

// Fades in the first kStartFadeFrames frames of interleaved samples.
void fadeIn(std::span<std::int16_t> interleaved, int channels);

}  // namespace vh::synth
