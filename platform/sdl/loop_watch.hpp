#pragma once

#include <cstdint>

namespace vh {

// One pass of the runtime's loop, between two waits, in ticks of SDL's
// performance counter: when it woke, when its game frames were done, when
// its picture was presented (equal to framesDone when nothing was drawn) and
// when it went back to waiting, spare-time work included.
struct LoopPass {
  std::uint64_t woke = 0, framesDone = 0, shown = 0, done = 0;
  int framesRun = 0;
  bool drawn = false;
};

// Looks on at the real loop from outside, for the benchmarks of the game in
// a window. The shipped game sets none, and then the loop reads no extra
// clock.
class LoopWatcher {
 public:
  virtual ~LoopWatcher() = default;
  // Once, before the first pass: the renderer and its output size in pixels.
  virtual void started(const char* renderer, int width, int height, std::uint64_t ticksPerSecond) = 0;
  // After every pass that was not paused.
  virtual void passed(const LoopPass& pass) = 0;
};

}  // namespace vh
