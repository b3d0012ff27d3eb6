#include "platform/sound/loudness.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "platform/sound/biquad.hpp"
#include "platform/sound/voice.hpp"

namespace vh::synth {

namespace {

// The two stages of the K-weighting, designed for any sample rate.
Biquad shelf(double rate) {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1 + k / q + k * k;
  return {.b0 = (vh + vb * k / q + k * k) / a0, .b1 = 2 * (k * k - vh) / a0, .b2 = (vh - vb * k / q + k * k) / a0,
          .a1 = 2 * (k * k - 1) / a0, .a2 = (1 - k / q + k * k) / a0};
}

Biquad rlb(double rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double a0 = 1 + k / q + k * k;
  return {.b0 = 1, .b1 = -2, .b2 = 1, .a1 = 2 * (k * k - 1) / a0, .a2 = (1 - k / q + k * k) / a0};
}

double lufs(double meanSquare) {
  return meanSquare <= 0 ? -std::numeric_limits<double>::infinity() : -0.691 + 10 * std::log10(meanSquare);
}

}  // namespace

Loudness measureLoudness(std::span<const float> samples, bool phone) {
  constexpr double rate = kSampleRate;
  constexpr std::size_t kSegment = kSampleRate / 100;  // 10 ms
  constexpr std::size_t kBlock = 40;                    // 400 ms of segments
  Biquad hp = Biquad::highPass(kPhoneHighPassHz, rate), k1 = shelf(rate), k2 = rlb(rate);

  // Mean square of every 10 ms, K-weighted; a block is the 40 segments up
  // to one of them, silence before the start and after the end.
  std::vector<double> segments;
  segments.reserve(samples.size() / kSegment + kBlock + 1);
  double sum = 0;
  std::size_t n = 0;
  auto add = [&](double x) {
    if (phone) x = hp.run(x);
    const double y = k2.run(k1.run(x));
    sum += y * y;
    if (++n == kSegment) {
      segments.push_back(sum / kSegment);
      sum = 0;
      n = 0;
    }
  };
  for (float v : samples) add(v);
  const std::size_t real = segments.size();
  for (std::size_t i = 0; i < kSegment * kBlock; ++i) add(0.0);

  std::vector<double> blocks;  // mean square of each 400 ms, every 100 ms
  double window = 0, loudest = 0;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    window += segments[i];
    if (i >= kBlock) window -= segments[i - kBlock];
    const double ms = std::max(0.0, window / kBlock);
    loudest = std::max(loudest, ms);
    if (i + 1 >= kBlock && (i + 1) % 10 == 0 && i < real) blocks.push_back(ms);
  }
  // Gated as the standard gates: blocks under -70 LUFS, then those 10 LU
  // under the mean of the rest.
  auto gatedMean = [&blocks](double floor) {
    double s = 0;
    int count = 0;
    for (double b : blocks) {
      if (lufs(b) > floor) {
        s += b;
        ++count;
      }
    }
    return count == 0 ? 0.0 : s / count;
  };
  const double absolute = gatedMean(-70);
  const double integrated = absolute <= 0 ? 0.0 : gatedMean(lufs(absolute) - 10);
  return {.integrated = lufs(integrated), .maxMomentary = lufs(loudest)};
}

}  // namespace vh::synth
