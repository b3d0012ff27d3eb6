/*
 * Renders sound definitions to 16-bit mono samples. renderRaw parses each layer's notes and has
 * addNote mix them into one float buffer; render then removes DC, levels by kind, fades the ends
 * and converts to integers. Only the loop's layers are read here, not the intro. fadeIn stands
 * apart and works on finished interleaved samples.
 */
#include "platform/synth/render.hpp"

#include <algorithm>
#include <cmath>

#include "platform/synth/note_sequence.hpp"

namespace vh::synth {

namespace {

constexpr int kMusicEndFadeFrames = kSampleRate / 20;  // 50 ms
constexpr int kEffectEndFadeFrames = kSampleRate / 200;

// Fades of the rendered sound's own ends; x*x starts and ends smoothly.
void fadeEnds(std::vector<float>& s, int inFrames, int outFrames) {
  const auto n = s.size();
  // A sound shorter than the fade gets just the start of the curve. A length of 0 skips the loop,
  // and with it the division.
  for (std::size_t i = 0; i < std::min<std::size_t>(inFrames, n); ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(inFrames);
    s[i] *= u * u;
  }
  for (std::size_t i = 0; i < std::min<std::size_t>(outFrames, n); ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(outFrames);
    s[n - 1 - i] *= u * u;
  }
}

// Strips what no speaker plays (DC and the lowest rumble) so it does not eat headroom.
void removeDc(std::vector<float>& s) {
  // Feedback for a high-pass with its corner near 20 Hz, about 0.99715.
  const float r = 1.0f - 2.0f * 3.14159265f * 20.0f / kSampleRate;
  float x1 = 0, y1 = 0;
  for (float& v : s) {
    const float y = v - x1 + r * y1;
    x1 = v;
    y1 = y;
    v = y;
  }
}

float peakOf(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

float rmsOf(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Music: to the common loudness, its rare highest peaks rounded off under the
// ceiling rather than the whole track turned down.
void levelMusic(std::vector<float>& s) {
  const float rms = rmsOf(s);
  if (rms <= 0) return;
  const float g = kMusicRms / rms;
  // Up to the knee samples are only scaled. Above it tanh, which starts with slope 1 and never
  // exceeds 1, bends them smoothly towards 0.99 of kMusicPeak.
  constexpr float knee = kMusicPeak * 0.7f;
  constexpr float room = kMusicPeak * 0.99f - knee;
  for (float& v : s) {
    const float a = std::fabs(v * g);
    const float out = a <= knee ? a : knee + room * std::tanh((a - knee) / room);
    v = std::copysign(out, v);
  }
}

void levelEffect(std::vector<float>& s) {
  const float p = peakOf(s);
  if (p <= 0) return;
  const float g = kEffectPeak / p;
  for (float& v : s) v *= g;
}

}  // namespace

std::vector<float> renderRaw(const SoundDef& def) {
  // Four steps to a beat: 120 bpm gives 0.125 s, or 5512.5 frames, a step.
  const double stepSeconds = 60.0 / (def.bpm * 4.0);
  struct Part {
    const Layer* layer;
    NoteSequence seq;
  };
  std::vector<Part> parts;
  std::size_t frames = 0;
  for (const Layer& l : def.layers) {
    parts.push_back({&l, parseNotes(l.notes)});
    if (def.lengthSteps == 0) {
      for (const NoteEvent& e : parts.back().seq.notes) {
        const auto start = static_cast<std::size_t>(e.step * stepSeconds * kSampleRate);
        // With no set length, the buffer reaches to the end of the latest release in any layer.
        frames = std::max(frames, start + noteFrames(*l.patch, e.length * stepSeconds));
      }
    }
  }
  if (def.lengthSteps > 0) frames = static_cast<std::size_t>(def.lengthSteps * stepSeconds * kSampleRate);

  std::vector<float> mix(frames, 0.0f);
  // A fixed start makes every render of a definition identical.
  std::uint32_t seed = 0x9e3779b9u;
  for (const Part& part : parts) {
    // At least 1, or an empty part would never advance the loop below. A 16-step part in a
    // 128-step loop plays 8 times; an effect's part plays once.
    const int period = std::max(1, part.seq.length);
    const int end = def.lengthSteps > 0 ? def.lengthSteps : period;
    for (int base = 0; base < end; base += period) {
      for (const NoteEvent& e : part.seq.notes) {
        // Worked out from the step count, not by adding up rounded steps, so half frames do not
        // build into drift: steps 1 and 2 start at 5512 and 11025.
        const auto start = static_cast<std::size_t>((base + e.step) * stepSeconds * kSampleRate);
        // A start past the end would make subspan invalid. Notes that start in time but ring over
        // are cut by the span's end.
        if (start >= frames) continue;
        addNote(*part.layer->patch, e.pitch, e.velocity * part.layer->gain, e.length * stepSeconds,
                std::span<float>(mix).subspan(start), seed);
      }
    }
  }
  return mix;
}

std::vector<std::int16_t> render(const SoundDef& def) {
  std::vector<float> s = renderRaw(def);
  // Comes before levelling because it changes the peak and loudness measured there. The fades come
  // last so that the ends stay at zero.
  removeDc(s);
  if (def.kind == SoundKind::Music) {
    levelMusic(s);
    fadeEnds(s, kStartFadeFrames, kMusicEndFadeFrames);
  } else {
    levelEffect(s);
    // No fade-in, which would blunt the attack of a short effect.
    fadeEnds(s, 0, kEffectEndFadeFrames);
  }
  std::vector<std::int16_t> out(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float v = std::clamp(s[i], -1.0f, 1.0f) * 32767.0f;
    // The cast truncates towards zero, so adding half with the sign rounds to nearest.
    out[i] = static_cast<std::int16_t>(v < 0 ? v - 0.5f : v + 0.5f);
  }
  return out;
}

std::vector<RenderedSound> renderAll() {
  std::vector<RenderedSound> out;
  for (const SoundDef& def : soundTable()) out.push_back({def.name, def.kind, render(def)});
  return out;
}

// Both channels of a stereo frame get the same gain, so the balance holds. Samples past the last
// whole frame are left alone, and the early return guards the division by channels.
void fadeIn(std::span<std::int16_t> interleaved, int channels) {
  if (channels <= 0) return;
  const std::size_t frames = std::min<std::size_t>(kStartFadeFrames, interleaved.size() / channels);
  for (std::size_t f = 0; f < frames; ++f) {
    const float u = static_cast<float>(f) / kStartFadeFrames;
    for (int c = 0; c < channels; ++c) {
      auto& v = interleaved[f * channels + c];
      v = static_cast<std::int16_t>(std::lround(v * u * u));
    }
  }
}

}  // namespace vh::synth
