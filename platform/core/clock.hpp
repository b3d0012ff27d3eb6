#pragma once

#include <cstdint>

#include "platform/core/stage.hpp"

namespace vh {

// The game's own clock. Display frame k ends at floor(k * 1000 / 30) ms, so
// time is always a whole number of milliseconds that tests can predict.
class GameClock {
 public:
  static constexpr std::int64_t frameEndMs(std::int64_t frame) {
    return frame * 1000 / kFramesPerSecond;
  }

  std::int64_t frame() const { return frame_; }
  std::int64_t nowMs() const { return frameEndMs(frame_); }

  // Moves on to the next display frame and returns its end time.
  std::int64_t advance() {
    ++frame_;
    return nowMs();
  }

 private:
  std::int64_t frame_ = 0;
};

}  // namespace vh
