#include "platform/sound/limiter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/sound/voice.hpp"

namespace vh::synth {

namespace {

constexpr int kTaps = 8;     // each side of the point between samples
constexpr int kPhases = 3;   // points between two samples: 1/4, 2/4, 3/4
const float kLookBetween = 0.6f * static_cast<float>(std::pow(10.0, kCeilingDb / 20.0));

// Windowed sinc for each point between samples.
const std::array<std::array<float, 2 * kTaps>, kPhases>& interpolation() {
  static const auto table = [] {
    std::array<std::array<float, 2 * kTaps>, kPhases> t{};
    for (int p = 0; p < kPhases; ++p) {
      const double frac = (p + 1) / 4.0;
      for (int k = 0; k < 2 * kTaps; ++k) {
        const double x = (k - kTaps + 1) - frac;  // sample k - kTaps + 1 seen from the point
        const double sinc = std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
        const double w = 0.5 + 0.5 * std::cos(std::numbers::pi * x / (kTaps + 1));
        t[p][k] = static_cast<float>(sinc * w);
      }
    }
    return t;
  }();
  return table;
}

}  // namespace

std::array<float, 3> between(std::span<const float, kAround> around) {
  static_assert(kAround == 2 * kTaps);
  const auto& table = interpolation();
  std::array<float, 3> out{};
  for (int p = 0; p < kPhases; ++p) {
    float v = 0;
    for (int k = 0; k < 2 * kTaps; ++k) v += table[p][k] * around[k];
    out[p] = v;
  }
  return out;
}

namespace {

// The true peak around sample i: the largest magnitude from it to the next.
float truePeakAt(const std::vector<float>& s, std::size_t i) {
  const std::size_t n = s.size();
  float peak = std::max(std::fabs(s[i]), i + 1 < n ? std::fabs(s[i + 1]) : 0.0f);
  // Between two samples the wave rises well above both only in contrived
  // signals: only samples within 4.4 dB of the ceiling are looked between.
  if (peak <= kLookBetween) return peak;
  std::array<float, kAround> around{};
  for (int k = 0; k < kAround; ++k) {
    const auto j = static_cast<std::ptrdiff_t>(i) + k - kTaps + 1;
    if (j >= 0 && j < static_cast<std::ptrdiff_t>(n)) around[k] = s[static_cast<std::size_t>(j)];
  }
  for (float v : between(around)) peak = std::max(peak, std::fabs(v));
  return peak;
}

}  // namespace

std::vector<float> truePeaks(const std::vector<float>& s) {
  std::vector<float> out(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) out[i] = truePeakAt(s, i);
  return out;
}

void limitTruePeak(std::vector<float>& s, double ceilingDb) {
  const auto ceiling = static_cast<float>(std::pow(10.0, ceilingDb / 20.0));
  const std::size_t n = s.size();
  std::vector<std::pair<std::size_t, float>> overs;  // where, and the gain needed there
  for (std::size_t i = 0; i < n; ++i) {
    if (std::fabs(s[i]) <= kLookBetween && (i + 1 == n || std::fabs(s[i + 1]) <= kLookBetween)) continue;
    const float p = truePeakAt(s, i);
    if (p > ceiling) overs.emplace_back(i, ceiling / p);
  }
  if (overs.empty()) return;
  constexpr std::size_t kAhead = kSampleRate / 500;  // 2 ms
  // The gain each sample needs, held over the look-ahead before it.
  std::vector<float> gain(n, 1.0f);
  for (const auto& [i, g] : overs) {
    for (std::size_t j = i >= kAhead ? i - kAhead : 0; j <= std::min(n - 1, i + 1); ++j) gain[j] = std::min(gain[j], g);
  }
  // Easing back up, never above what is needed.
  const float release = 1.0f - std::exp(-1.0f / (0.06f * kSampleRate));
  for (std::size_t i = 1; i < n; ++i) gain[i] = std::min(gain[i], gain[i - 1] + (1.0f - gain[i - 1]) * release);
  // Averaged over the look-ahead before each sample: a smooth ramp down ahead
  // of a peak, and still under every need, since each need was held over the
  // look-ahead before its sample.
  double window = 0;
  for (std::size_t i = 0; i < n; ++i) {
    window += gain[i];
    if (i >= kAhead) window -= gain[i - kAhead];
    const auto count = static_cast<double>(std::min(i + 1, kAhead));
    s[i] *= static_cast<float>(window / count);
  }
}

}  // namespace vh::synth
