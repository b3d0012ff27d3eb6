/*
 * Turns a sound's note text into 16-bit mono samples and eases their edges for playback. renderRaw
 * parses the layers, adds their notes into one buffer per low-cut frequency, then filters and sums
 * the buffers; renderSound sets the level, limits peaks and converts. Music keeps its ringing tail
 * apart as well as folded in, and loopFrom needs that tail from the same render. Positions come
 * from frameAt, so buffer sizes and note starts agree to the frame.
 */
#include "platform/sound/render.hpp"

#include <algorithm>
#include <cmath>

#include "platform/sound/biquad.hpp"
#include "platform/sound/limiter.hpp"
#include "platform/sound/loudness.hpp"
#include "platform/sound/note_sequence.hpp"

namespace vh::synth {

namespace {

constexpr int kEndFadeFrames = kSampleRate / 200;

// Fades of the rendered sound's own ends; x*x starts and ends smoothly.
void fadeOut(std::span<float> s, std::size_t frames) {
  const auto n = s.size();
  // Runs back from the last sample, which is multiplied by 0. The bound keeps the index from
  // wrapping when the sound is shorter than the fade; u still counts against the full fade, so
  // such a sound is lowered from its first sample on.
  for (std::size_t i = 0; i < std::min(frames, n); ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(frames);
    s[n - 1 - i] *= u * u;
  }
}

// Decibels to a factor: -27 measured against a target of -21 is +6 dB, about 2.0. A loudness that
// is not finite, as the logarithm of zero energy gives, leaves the level alone; an infinite factor
// would turn zeros into NaN.
double gainFor(double target, double measured) {
  return std::isfinite(measured) ? std::pow(10.0, (target - measured) / 20.0) : 1.0;
}

// The cast truncates, so half a unit is added away from zero first: 0.5 becomes 16383.5, then
// 16384. Scaling by 32767 keeps -1 and 1 symmetric.
std::int16_t toPcm(float v) {
  const float x = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
  return static_cast<std::int16_t>(x < 0 ? x - 0.5f : x + 0.5f);
}

struct Part {
  const Layer* layer;
  NoteSequence seq;
};

std::vector<Part> parse(std::span<const Layer> layers) {
  std::vector<Part> parts;
  for (const Layer& l : layers) parts.push_back({&l, parseNotes(l.notes)});
  return parts;
}

// One layer's notes, repeated from `from` up to `until` steps (once when
// `until` is 0), added into `out`, which begins at step `from`.
void addLayer(const SoundDef& def, const Part& part, int from, int until, std::span<float> out, std::uint32_t& seed) {
  const double stepSeconds = 60.0 / (def.bpm * 4.0);
  const std::size_t origin = frameAt(def, from);
  // At least 1, or an empty sequence would never advance the loop below.
  const int period = std::max(1, part.seq.length);
  const int end = until > 0 ? until : from + period;
  for (int base = from; base < end; base += period) {
    for (const NoteEvent& e : part.seq.notes) {
      // Both positions are rounded from the sound's beginning, then subtracted, so rounding errors
      // do not add up over repeats.
      const std::size_t start = frameAt(def, base + e.step) - origin;
      // The last repeat may be partial: from 16 until 80 with a period of 48 starts at 16 and 64,
      // and the second pass drops notes from its step 16 on.
      if (start >= out.size() || base + e.step >= end) continue;
      addNote(*part.layer->patch, e.pitch, e.velocity * part.layer->gain, e.length * stepSeconds, out.subspan(start),
              seed);
    }
  }
}

// The voices high-passed at one frequency, summed before the filter: the
// same sound as a filter on each, for the price of one.
struct VoiceGroup {
  float lowCutHz;
  std::vector<float> samples;
};

// The reference holds only until the next call, which may grow the vector and move the groups.
std::vector<float>& groupFor(std::vector<VoiceGroup>& groups, float lowCutHz, std::size_t frames) {
  for (VoiceGroup& g : groups) {
    if (g.lowCutHz == lowCutHz) return g.samples;
  }
  return groups.emplace_back(VoiceGroup{lowCutHz, std::vector<float>(frames, 0.0f)}).samples;
}

// Walks the same repeats as addLayer and skips the same notes; if the two drift apart, the last
// notes lose their ringing or the buffer runs long.
std::size_t lastNoteEnd(const SoundDef& def, const Part& part, int from, int until) {
  const double stepSeconds = 60.0 / (def.bpm * 4.0);
  const int period = std::max(1, part.seq.length);
  const int end = until > 0 ? until : from + period;
  std::size_t last = 0;
  for (int base = from; base < end; base += period) {
    for (const NoteEvent& e : part.seq.notes) {
      if (base + e.step >= end) continue;
      last = std::max(last, frameAt(def, base + e.step) + noteFrames(*part.layer->patch, e.length * stepSeconds));
    }
  }
  return last;
}

}  // namespace

// A step is a quarter of a beat, 15 / bpm seconds: step 16 at 120 bpm begins at 2 s.
std::size_t frameAt(const SoundDef& def, int step) {
  return static_cast<std::size_t>(std::llround(step * 15.0 / def.bpm * kSampleRate));
}

std::vector<float> renderRaw(const SoundDef& def) {
  const std::vector<Part> intro = parse(def.intro), loop = parse(def.layers);
  const bool music = def.lengthSteps > 0;
  const int loopEnd = def.introSteps + def.lengthSteps;
  // Music is at least as long as its loop, closing rests included; a sound without a length ends
  // with its last note.
  std::size_t frames = music ? frameAt(def, loopEnd) : 0;
  for (const Part& p : loop) frames = std::max(frames, lastNoteEnd(def, p, def.introSteps, music ? loopEnd : 0));

  std::vector<VoiceGroup> groups;
  std::uint32_t seed = 0x9e3779b9u;
  // The intro's notes end where the loop begins, faded so they do not click.
  const std::size_t introFrames = frameAt(def, def.introSteps);
  if (!intro.empty() && introFrames > 0) {
    std::vector<float> voice(introFrames, 0.0f);
    for (const Part& p : intro) {
      // addLayer adds, so the previous layer must be cleared or it would be counted again.
      std::fill(voice.begin(), voice.end(), 0.0f);
      addLayer(def, p, 0, def.introSteps, voice, seed);
      fadeOut(voice, kEndFadeFrames);
      std::vector<float>& g = groupFor(groups, p.layer->patch->lowCutHz, frames);
      for (std::size_t i = 0; i < introFrames; ++i) g[i] += voice[i];
    }
  }
  for (const Part& p : loop) {
    std::vector<float>& g = groupFor(groups, p.layer->patch->lowCutHz, frames);
    addLayer(def, p, def.introSteps, music ? loopEnd : 0, std::span<float>(g).subspan(introFrames), seed);
  }
  std::vector<float> mix(frames, 0.0f);
  for (VoiceGroup& g : groups) {
    Biquad hp = Biquad::highPass(g.lowCutHz, kSampleRate);
    for (std::size_t i = 0; i < frames; ++i) mix[i] += static_cast<float>(hp.run(g.samples[i]));
  }
  return mix;
}

Rendered renderSound(const SoundDef& def) {
  std::vector<float> s = renderRaw(def);
  Rendered out;
  if (def.kind == SoundKind::Music) {
    // The tail folded into the loop's start, where it rings when the loop repeats.
    const std::size_t start = loopStartFrame(def), end = frameAt(def, def.introSteps + def.lengthSteps);
    std::vector<float> tail(s.begin() + static_cast<std::ptrdiff_t>(std::min(end, s.size())), s.end());
    s.resize(end);
    for (std::size_t i = 0; i < tail.size() && start + i < end; ++i) s[start + i] += tail[i];
    // Measured after the fold and without the intro: this is the part that repeats.
    const auto loop = std::span<const float>(s).subspan(start);
    const auto g = static_cast<float>(gainFor(kMusicLufs, measureLoudness(loop).integrated));
    for (float& v : s) v *= g;
    // The same factor as the samples, so loopFrom can add the two.
    for (float& v : tail) v *= g;
    limitTruePeak(s);
    out.tail.resize(tail.size());
    std::transform(tail.begin(), tail.end(), out.tail.begin(), toPcm);
  } else {
    // Brought up to both targets; where the limiter holds the peaks back the
    // sound is short of them, so it is brought up again, a few times at most.
    for (int pass = 0; pass < 6; ++pass) {
      const double full = gainFor(kEffectLufs, measureLoudness(s).maxMomentary);
      const double phone = gainFor(kEffectPhoneLufs, measureLoudness(s, true).maxMomentary);
      const double g = std::max(full, phone);
      // The larger gain lifts the sound to both targets: 4 dB short in full range and 7 dB short
      // on a phone means 7 dB up. The first pass may also turn it down; later ones stop below
      // 1.01, about 0.09 dB.
      if (pass > 0 && g < 1.01) break;
      for (float& v : s) v *= static_cast<float>(g);
      limitTruePeak(s);
    }
    fadeOut(s, kEndFadeFrames);
  }
  out.samples.resize(s.size());
  std::transform(s.begin(), s.end(), out.samples.begin(), toPcm);
  return out;
}

std::vector<std::int16_t> render(const SoundDef& def) { return renderSound(def).samples; }

std::vector<std::int16_t> loopFrom(const SoundDef& def, const Rendered& sound, std::size_t from) {
  if (from >= sound.samples.size()) return {};
  std::vector<std::int16_t> out(sound.samples.begin() + static_cast<std::ptrdiff_t>(from), sound.samples.end());
  // At the loop's start the samples already hold the tail; adding it again would double it.
  if (from != loopStartFrame(def)) {
    for (std::size_t i = 0; i < sound.tail.size() && i < out.size(); ++i) {
      // Summed as int, then clamped: 30000 + 5000 gives 32767 instead of wrapping negative.
      out[i] = static_cast<std::int16_t>(std::clamp(out[i] + sound.tail[i], -32768, 32767));
    }
  }
  return out;
}

std::vector<RenderedSound> renderAll() {
  std::vector<RenderedSound> out;
  for (const SoundDef& def : soundTable()) {
    Rendered r = renderSound(def);
    out.push_back({def.name, def.kind, std::move(r.samples), std::move(r.tail)});
  }
  return out;
}

int fadeIn(std::span<std::int16_t> interleaved, int channels, int from) {
  if (channels <= 0 || from >= kStartFadeFrames) return from;
  const std::size_t frames = std::min<std::size_t>(kStartFadeFrames - from, interleaved.size() / channels);
  for (std::size_t f = 0; f < frames; ++f) {
    const float u = static_cast<float>(from + static_cast<int>(f)) / kStartFadeFrames;
    for (int c = 0; c < channels; ++c) {
      auto& v = interleaved[f * channels + c];
      v = static_cast<std::int16_t>(std::lround(v * u * u));
    }
  }
  return from + static_cast<int>(frames);
}

int fadeToSilence(std::span<std::int16_t> interleaved, int channels, int from) {
  if (channels <= 0) return from;
  const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
  for (std::size_t f = 0; f < frames; ++f) {
    // (1 - u)^2: it leaves the sound without a step and lands on silence flat.
    const float u = std::min(1.0f, static_cast<float>(from + static_cast<int>(f)) / kStopFadeFrames);
    const float g = (1.0f - u) * (1.0f - u);
    for (int c = 0; c < channels; ++c) {
      auto& v = interleaved[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
      v = static_cast<std::int16_t>(std::lround(v * g));
    }
  }
  // Capped, so a long run of silence does not push the count past the fade's length.
  return std::min(kStopFadeFrames, from + static_cast<int>(frames));
}

}  // namespace vh::synth
