/*
 * Turns one note of a patch into samples mixed into a caller's buffer. addNote converts the
 * patch's seconds, semitones and cents into per-sample steps in a NoteSetup, then picks the
 * runNote instantiated for the patch's waveform. Each sample there passes through envelope, pitch,
 * oscillator or string, added noise and partial, and filter before it is added to the output. The
 * noise seed is the one piece of state carried from note to note: runNote returns it and addNote
 * stores it back for the caller.
 */
#include "platform/sound/voice.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace vh::synth {

namespace {

constexpr float kRate = static_cast<float>(kSampleRate);
constexpr int kSineSize = 4096;

// Sine by table: several times cheaper than std::sin, and far below hearing in error.
const std::array<float, kSineSize + 1>& sineTable() {
  // Built once, on the first call. The extra last entry repeats the start of the cycle, so
  // interpolating from entry 4095 has a right-hand neighbour.
  static const auto table = [] {
    std::array<float, kSineSize + 1> t{};
    for (int i = 0; i <= kSineSize; ++i) {
      t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineSize));
    }
    return t;
  }();
  return table;
}

float sine(const std::array<float, kSineSize + 1>& t, float phase) {
  const float x = phase * kSineSize;
  const int i = static_cast<int>(x);
  const float f = x - static_cast<float>(i);
  return t[i] + (t[i + 1] - t[i]) * f;
}

// Smooths the jump of a saw or square so high notes do not alias.
float blep(float t, float dt) {
  // Just after the jump: the correction runs from -1 at t = 0 to 0 at t = dt. A saw at phase 0
  // thus gives -1 + 1 = 0, the middle of its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

float wrap(float phase) { return phase >= 1.0f ? phase - std::floor(phase) : phase; }

// Xorshift noise from about -1 to 1. A state of zero would stay zero for good, so the seed must
// never be zero.
float noiseSample(std::uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return static_cast<float>(s) * (2.0f / 4294967296.0f) - 1.0f;
}

inline float oscillator(Wave w, const std::array<float, kSineSize + 1>& t, float phase, float dt, std::uint32_t& seed) {
  switch (w) {
    case Wave::Sine: return sine(t, phase);
    case Wave::Square: {
      float v = phase < 0.5f ? 1.0f : -1.0f;
      // A square jumps twice a cycle, up at phase 0 and down at 0.5, so it needs two corrections
      // of opposite sign.
      return v + blep(phase, dt) - blep(wrap(phase + 0.5f), dt);
    }
    case Wave::Saw: return 2.0f * phase - 1.0f - blep(phase, dt);
    // A triangle has corners but no jumps, so it goes without blep.
    case Wave::Triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    case Wave::Noise: return noiseSample(seed);
    case Wave::Pluck: return 0.0f;  // the string is its own source
  }
  return 0.0f;
}

// Zavalishin's state-variable filter: stable for any cutoff, cheap to retune.
struct Filter {
  float ic1 = 0, ic2 = 0, g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0;
  void tune(float cutoff, float resonance) {
    // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
    // 0.45 of the rate, 19845 Hz.
    cutoff = std::clamp(cutoff, 20.0f, kRate * 0.45f);
    g = std::tan(std::numbers::pi_v<float> * cutoff / kRate);
    k = 1.0f / std::max(resonance, 0.5f);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  float run(float v0, FilterMode mode) {
    const float v3 = v0 - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (mode) {
      case FilterMode::Low: return v2;
      case FilterMode::Band: return v1;
      case FilterMode::High: return v0 - k * v1 - v2;
    }
    return v2;
  }
};

float perSample(float seconds) { return seconds <= 0 ? 0.0f : std::exp(-5.0f / (seconds * kRate)); }

// What stays fixed through one note, worked out before its samples.
struct NoteSetup {
  std::size_t frames, holdFrames, vibratoStart;
  float freq, level;
  float attackStep, decayCoef, sustain, releaseStep;
  float sweep, sweepCoef, partial, partialCoef, partialRatio, detune;
  float vibratoStep, vibratoDepth, noise, pluckDamping;
  bool filtered, detuned;
  FilterMode filter;
  float cutoffHz, cutoffKey, cutoffEnv, resonance;
};

// One loop per waveform, so the choice is made once per note, not per
// sample; all state is local and `out` restrict so it stays in registers.
template <Wave W>
std::uint32_t runNote(const NoteSetup n, float* __restrict out, std::uint32_t seed, std::vector<float>& string) {
  const auto& table = sineTable();
  bool attacking = true;
  float env = 0, released = 0, releaseFrom = 0;
  float sweep = n.sweep, partialLevel = n.partial;
  float phase = 0, phase2 = 0.25f, phaseP = 0, vibratoPhase = 0;
  std::size_t stringPos = 0;
  Filter filter;
  for (std::size_t i = 0; i < n.frames; ++i) {
    // Envelope.
    if (i >= n.holdFrames) {
      // Zero marks the first release sample. The level is taken from wherever the envelope stands,
      // so a note let go during its attack fades from there without a jump.
      if (released == 0) releaseFrom = env;
      released = std::min(1.0f, released + n.releaseStep);
      const float u = 1.0f - released;
      env = releaseFrom * u * u * u;
      if (env < 1e-5f) break;  // the rest is silence
    } else if (attacking) {
      env += n.attackStep;
      if (env >= 1.0f) {
        env = 1.0f;
        attacking = false;
      }
    } else {
      env = n.sustain + (env - n.sustain) * n.decayCoef;
      // With no sustain the note cannot grow loud again, so the remaining frames can be skipped.
      if (n.sustain == 0 && env < 1e-5f) break;
    }

    // Pitch.
    float f = n.freq * (1.0f + sweep);
    // The sweep is an offset that shrinks to zero: a patch sweep of 2 starts at 1 + 1 = twice the
    // frequency and glides down to the note.
    sweep *= n.sweepCoef;
    if (n.vibratoDepth > 0 && i >= n.vibratoStart) {
      f *= 1.0f + n.vibratoDepth * sine(table, vibratoPhase);
      vibratoPhase = wrap(vibratoPhase + n.vibratoStep);
    }
    // Keeps the oscillator's step under half a cycle per sample, however far sweep and vibrato
    // push the pitch.
    const float dt = std::min(f / kRate, 0.49f);

    float v;
    if constexpr (W == Wave::Pluck) {
      // The string is a ring one period long. Each sample read is replaced by the damped average
      // of itself and its neighbour, so the tone dulls and dies away. Its length is fixed, so
      // sweep and vibrato do not bend the string, only the partial and the filter's key tracking.
      const std::size_t next = stringPos + 1 == string.size() ? 0 : stringPos + 1;
      v = string[stringPos];
      string[stringPos] = n.pluckDamping * 0.5f * (string[stringPos] + string[next]);
      stringPos = next;
    } else {
      v = oscillator(W, table, phase, dt, seed);
      phase = wrap(phase + dt);
      if (n.detuned) {
        // Halving the sum keeps two oscillators within the range of one.
        v = 0.5f * (v + oscillator(W, table, phase2, dt * n.detune, seed));
        phase2 = wrap(phase2 + dt * n.detune);
      }
    }
    if (n.noise > 0) v += n.noise * noiseSample(seed);
    if (n.partial > 0) {
      v += partialLevel * sine(table, phaseP);
      phaseP = wrap(phaseP + std::min(dt * n.partialRatio, 0.49f));
      partialLevel *= n.partialCoef;
    }
    if (n.filtered) {
      // Retuning costs a tangent, so it is done every 16 samples. Sample 0 is among them, which
      // matters because an untuned filter has all-zero coefficients.
      if ((i & 15) == 0) filter.tune(n.cutoffHz + n.cutoffKey * f + n.cutoffEnv * env, n.resonance);
      v = filter.run(v, n.filter);
    }
    out[i] += v * env * n.level;
  }
  return seed;
}

}  // namespace

std::size_t noteFrames(const Patch& patch, double holdSeconds) {
  return static_cast<std::size_t>((holdSeconds * patch.gate + patch.release) * kSampleRate);
}

void addNote(const Patch& p, float midiPitch, float velocity, double holdSeconds, std::span<float> out,
             std::uint32_t& seed) {
  // MIDI pitch 69 is 440 Hz and 12 semitones double it, so 81 gives 880 Hz.
  const float freq = 440.0f * std::exp2((midiPitch + p.transpose - 69.0f) / 12.0f);
  const NoteSetup n{
      .frames = std::min(out.size(), noteFrames(p, holdSeconds)),
      .holdFrames = static_cast<std::size_t>(holdSeconds * p.gate * kSampleRate),
      .vibratoStart = static_cast<std::size_t>(p.vibratoDelay * kRate),
      .freq = freq,
      .level = velocity * p.gain,
      .attackStep = p.attack <= 0 ? 1.0f : 1.0f / (p.attack * kRate),
      .decayCoef = perSample(p.decay),
      .sustain = p.sustain,
      .releaseStep = p.release <= 0 ? 1.0f : 1.0f / (p.release * kRate),
      .sweep = p.sweep - 1.0f,
      .sweepCoef = perSample(p.sweepTime),
      .partial = p.partial,
      .partialCoef = perSample(p.partialDecay),
      .partialRatio = p.partialRatio,
      .detune = std::exp2(p.detuneCents / 1200.0f),
      .vibratoStep = p.vibratoHz / kRate,
      .vibratoDepth = p.vibratoSemitones * 0.05776f,  // semitones to a frequency ratio, near enough
      .noise = p.noise,
      .pluckDamping = p.pluckDamping,
      .filtered = p.cutoffHz > 0 || p.cutoffKey > 0 || p.cutoffEnv > 0,
      .detuned = p.detuneCents != 0,
      .filter = p.filter,
      .cutoffHz = p.cutoffHz,
      .cutoffKey = p.cutoffKey,
      .cutoffEnv = p.cutoffEnv,
      .resonance = p.resonance,
  };
  // Steps the seed for every note, even one that uses no noise, then keeps it off zero, where
  // noiseSample would stick.
  seed = seed * 1664525u + 1013904223u;
  if (seed == 0) seed = 1;

  // The string of a plucked note: a noise burst, softened, circulating.
  std::vector<float> string;
  if (p.wave == Wave::Pluck) {
    // One period in whole samples: 440 Hz gives 100. At least two are needed for a sample to have
    // a neighbour to average with.
    string.resize(std::max<std::size_t>(2, static_cast<std::size_t>(kRate / freq + 0.5f)));
    float prev = 0;
    for (float& s : string) {
      prev = 0.5f * prev + 0.5f * noiseSample(seed);
      s = prev;
    }
  }

  float* dst = out.data();
  switch (p.wave) {
    case Wave::Sine: seed = runNote<Wave::Sine>(n, dst, seed, string); break;
    case Wave::Square: seed = runNote<Wave::Square>(n, dst, seed, string); break;
    case Wave::Saw: seed = runNote<Wave::Saw>(n, dst, seed, string); break;
    case Wave::Triangle: seed = runNote<Wave::Triangle>(n, dst, seed, string); break;
    case Wave::Noise: seed = runNote<Wave::Noise>(n, dst, seed, string); break;
    case Wave::Pluck: seed = runNote<Wave::Pluck>(n, dst, seed, string); break;
  }
}

}  // namespace vh::synth
