#include "platform/synth/mix_limiter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/synth/voice.hpp"

namespace vh::synth {

namespace {
constexpr std::size_t kAhead = kSampleRate / 500;  // 2 ms
}

MixLimiter::MixLimiter(int channels)
    : channels_(std::max(1, channels)),
      ceiling_(static_cast<float>(std::pow(10.0, kCeilingDb / 20.0))),
      delay_(kAhead * static_cast<std::size_t>(channels_), 0.0f),
      need_(kAhead + 1, 1.0f),
      held_(kAhead, 1.0f),
      sum_(static_cast<double>(kAhead)) {}

void MixLimiter::process(std::span<std::int16_t> interleaved) {
  const auto ch = static_cast<std::size_t>(channels_);
  const float release = 1.0f - std::exp(-1.0f / (0.06f * kSampleRate));
  constexpr float kScale = static_cast<float>(kHeadroom) / 32768.0f;
  for (std::size_t f = 0; f + ch <= interleaved.size(); f += ch) {
    // The new frame, brought back to its level: what gain will it need?
    float peak = 0;
    for (std::size_t c = 0; c < ch; ++c) peak = std::max(peak, std::fabs(interleaved[f + c] * kScale));
    const float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    need_[pos_ % need_.size()] = need;
    if (need < 1.0f) lastNeed_ = pos_;
    // The frame leaving the delay gets the least need of the frames up to
    // 2 ms after it, eased back slowly, averaged over the last 2 ms; nothing
    // to look for when no frame of the last 2 ms needed any.
    const bool anyNeed = pos_ - lastNeed_ <= kAhead;
    const float hold = anyNeed ? *std::min_element(need_.begin(), need_.end()) : 1.0f;
    released_ = std::min(hold, released_ + (1.0f - released_) * release);
    const std::size_t slot = pos_ % kAhead;
    sum_ += released_ - held_[slot];
    held_[slot] = released_;
    const auto gain = static_cast<float>(std::min(1.0, sum_ / static_cast<double>(kAhead)));
    for (std::size_t c = 0; c < ch; ++c) {
      float& waiting = delay_[slot * ch + c];
      const float out = waiting * gain * 32768.0f;
      waiting = interleaved[f + c] * kScale;
      interleaved[f + c] = static_cast<std::int16_t>(std::lround(std::clamp(out, -32768.0f, 32767.0f)));
    }
    ++pos_;
  }
}

}  // namespace vh::synth
