#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/sound/sound_table.hpp"
#include "platform/sound/voice.hpp"

namespace vh::synth {

// Levels by loudness as heard (BS.1770, LUFS; loudness.hpp), not by peak.
// Every tune plays at one loudness; an effect's loudest 400 ms sit well above
// it, full range and through a phone's speaker alike, so it is heard over
// any tune. A true-peak limiter (limiter.hpp) keeps all of it under the
// ceiling without flattening a peak.
inline constexpr double kMusicLufs = -21;
inline constexpr double kEffectLufs = -13;
inline constexpr double kEffectPhoneLufs = -14.5;

// A sound started (not repeated) fades in over this long, so it does not
// begin with a jump; the end of every effect fades to silence.
inline constexpr int kStartFadeFrames = kSampleRate / 200;  // 5 ms
// A sound stopped while it plays fades out over this long instead of
// stopping mid-wave with a click.
inline constexpr int kStopFadeFrames = kSampleRate / 100;  // 10 ms

// The frame a step of a sound begins on.
std::size_t frameAt(const SoundDef& def, int step);
// Where a tune's loop begins: after its intro.
inline std::size_t loopStartFrame(const SoundDef& def) { return frameAt(def, def.introSteps); }

// One sound as mono float samples at kSampleRate, before its level is set:
// a tune's intro and loop, then the ringing of the loop's last notes past its end.
std::vector<float> renderRaw(const SoundDef& def);

// A sound as 16-bit mono samples at kSampleRate, level set. A tune's tail
// (what rings past the end of its loop) is folded into the start of the loop,
// so the loop repeats seamlessly; `tail` keeps it for a repeat started
// elsewhere (loopFrom).
struct Rendered {
  std::vector<std::int16_t> samples;
  std::vector<std::int16_t> tail;
};
Rendered renderSound(const SoundDef& def);
std::vector<std::int16_t> render(const SoundDef& def);

// The samples a tune repeats when started `from` frames in: from there to the
// end, with the tail folded in at the start unless it is already there.
std::vector<std::int16_t> loopFrom(const SoundDef& def, const Rendered& sound, std::size_t from);

struct RenderedSound {
  std::string_view name;
  SoundKind kind;
  std::vector<std::int16_t> samples;
  std::vector<std::int16_t> tail;
};

// Every sound in the table.
std::vector<RenderedSound> renderAll();

// Fades in the first kStartFadeFrames frames of interleaved samples; `from`
// frames of the fade were done before these samples (a stream in pieces).
// Returns the frames of the fade done after them.
int fadeIn(std::span<std::int16_t> interleaved, int channels, int from = 0);
// Fades interleaved samples out over kStopFadeFrames frames and silences
// what comes after; `from` frames of the fade were done before these
// samples. Returns the frames of the fade done after them.
int fadeToSilence(std::span<std::int16_t> interleaved, int channels, int from);

}  // namespace vh::synth
