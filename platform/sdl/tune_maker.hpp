#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sound/render.hpp"
#include "platform/sound/sound_table.hpp"

namespace vh {

// Synthesises tunes on a thread of its own, one at a time in the order given,
// so that no frame waits for one. The synthesiser shares nothing mutable
// between calls: the thread reads only the sound's constant definition and
// hands back samples of its own. Finished tunes wait in a list for the main
// thread to collect.
class TuneMaker {
 public:
  struct Made {
    synth::SoundId id;
    synth::Rendered sound;
  };

  explicit TuneMaker(std::vector<synth::SoundId> order);
  // Waits for the tune being made, if any, and makes no more.
  ~TuneMaker();
  TuneMaker(const TuneMaker&) = delete;
  TuneMaker& operator=(const TuneMaker&) = delete;

  // The tune is wanted now: made next, after the one being made.
  void hurry(synth::SoundId id);
  // The tunes finished since the last call; never waits for one.
  std::vector<Made> collect();
  // Whether any tune is still to be made or collected.
  bool busy();

 private:
  void work(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<synth::SoundId> queue_;  // still to make, next first
  std::vector<Made> done_;
  bool making_ = false;
  std::jthread thread_;  // last: started once the rest is ready, stopped first
};

}  // namespace vh
