#include "platform/sound/mix_limiter.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/sound/limiter.hpp"
#include "platform/sound/voice.hpp"

namespace vh::synth {

namespace {
constexpr std::size_t kDelay = MixLimiter::kDelayFrames;
constexpr std::size_t kLate = kAround / 2;               // a frame's true peak is known this many frames on
constexpr std::size_t kAhead = kDelay - kLate;           // frames looked ahead of the one going out
const float kLookBetween = 0.6f * static_cast<float>(std::pow(10.0, MixLimiter::kCeilingDb / 20.0));
// The largest sample 16 bits hold, as a float: the output never passes it.
constexpr float kLargest = 32767.0f / 32768.0f;
}  // namespace

MixLimiter::MixLimiter(int channels)
    : channels_(std::max(1, channels)),
      ceiling_(static_cast<float>(std::pow(10.0, kCeilingDb / 20.0))),
      delay_(kDelay * static_cast<std::size_t>(channels_), 0.0f),
      recent_(kAround * static_cast<std::size_t>(channels_), 0.0f),
      need_(kAhead + 2, 1.0f),
      held_(kAhead, 1.0f),
      sum_(static_cast<double>(kAhead)),
      frame_(static_cast<std::size_t>(channels_), 0.0f) {}

void MixLimiter::step(float* frame) {
  const auto ch = static_cast<std::size_t>(channels_);
  const float release = 1.0f - std::exp(-1.0f / (0.06f * kSampleRate));
  const std::size_t n = pos_;
  for (std::size_t c = 0; c < ch; ++c) recent_[(n % kAround) * ch + c] = frame[c];

  // Frame m = n - 8 now has the 16 frames around it: its peak, between it
  // and the next too, and the gain that keeps that under the ceiling.
  if (n >= kLate) {
    const std::size_t m = n - kLate;
    float peak = 0;
    for (std::size_t c = 0; c < ch; ++c) {
      const float a = std::fabs(recent_[(m % kAround) * ch + c]), b = std::fabs(recent_[((m + 1) % kAround) * ch + c]);
      peak = std::max({peak, a, b});
      if (std::max(a, b) <= kLookBetween) continue;
      std::array<float, kAround> around{};
      for (std::size_t k = 0; k < kAround; ++k) around[k] = recent_[((n + 1 + k) % kAround) * ch + c];
      for (float v : between(around)) peak = std::max(peak, std::fabs(v));
    }
    const float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    need_[m % need_.size()] = need;
    if (need < 1.0f) lastNeed_ = m;
  }

  // The frame going out, o = n - 2 ms, gets the least need of the frames
  // from just before it to kAhead after (a need covers a frame and the
  // next), eased back slowly, averaged over the last kAhead frames.
  const bool anyNeed = lastNeed_ + need_.size() > n - std::min(n, kLate);
  const float hold = anyNeed ? *std::min_element(need_.begin(), need_.end()) : 1.0f;
  released_ = std::min(hold, released_ + (1.0f - released_) * release);
  const std::size_t slot = n % kAhead;
  sum_ += released_ - held_[slot];
  held_[slot] = released_;
  // Never above 1: the limiter only ever turns the mix down.
  const auto gain = static_cast<float>(std::min(1.0, sum_ / static_cast<double>(kAhead)));
  for (std::size_t c = 0; c < ch; ++c) {
    float& waiting = delay_[(n % kDelay) * ch + c];
    const float out = std::clamp(waiting * gain, -1.0f, kLargest);
    waiting = frame[c];
    frame[c] = out;
  }
  ++pos_;
}

void MixLimiter::process(std::span<std::int16_t> interleaved) {
  const auto ch = static_cast<std::size_t>(channels_);
  constexpr float kScale = static_cast<float>(kHeadroom) / 32768.0f;
  for (std::size_t f = 0; f + ch <= interleaved.size(); f += ch) {
    for (std::size_t c = 0; c < ch; ++c) frame_[c] = interleaved[f + c] * kScale;
    step(frame_.data());
    for (std::size_t c = 0; c < ch; ++c) interleaved[f + c] = static_cast<std::int16_t>(std::lround(frame_[c] * 32768.0f));
  }
}

void MixLimiter::process(std::span<float> interleaved) {
  const auto ch = static_cast<std::size_t>(channels_);
  for (std::size_t f = 0; f + ch <= interleaved.size(); f += ch) {
    for (std::size_t c = 0; c < ch; ++c) interleaved[f + c] *= static_cast<float>(kHeadroom);
    step(&interleaved[f]);
  }
}

}  // namespace vh::synth
