#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/sound/voice.hpp"

namespace vh::synth {

// The true-peak limiter on the game's whole mix, as the sound card gets it:
// the music and any effects over it add up past full scale at times, and
// there the mix is turned down smoothly (2 ms ahead, easing back over 60 ms)
// instead of being clipped flat. The mixer adds the sounds kHeadroom times
// quieter, so their sum never clips before it gets here; this brings it back up.
class MixLimiter {
 public:
  static constexpr int kHeadroom = 4;  // the mixer's channels play at 1/4 volume
  static constexpr double kCeilingDb = -1.5;
  // How late the output is, in frames.
  static constexpr std::size_t kDelayFrames = kSampleRate / 500;  // 2 ms

  explicit MixLimiter(int channels = 1);
  // Interleaved 16-bit samples, in place; the output is 2 ms late.
  void process(std::span<std::int16_t> interleaved);
  // The same for float samples (full scale 1), as a browser mixes them.
  void process(std::span<float> interleaved);

 private:
  // The one rule of both: a frame in, brought up to full scale, and in its
  // place the frame kDelayFrames before it, turned down where it must be.
  void step(float* frame);

  int channels_;
  float ceiling_;
  std::vector<float> delay_;   // input frames waiting to go out (interleaved)
  std::vector<float> recent_;  // the latest 16 frames, to see between them
  std::vector<float> need_;    // the gain each frame of the look-ahead needs
  std::vector<float> held_;    // the eased-back needs averaged over
  std::size_t pos_ = 0;        // frames in so far
  std::size_t lastNeed_ = 0;   // the latest frame that needed turning down
  float released_ = 1.0f;
  double sum_;                 // of held_
  std::vector<float> frame_;   // one frame, on its way through step()
};

}  // namespace vh::synth
