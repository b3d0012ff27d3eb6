#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/clock.hpp"
#include "platform/core/device.hpp"
#include "platform/core/debug_log.hpp"
#include "platform/sound/sound_output.hpp"

namespace vh {

// Sound that is only written down: every start and stop-all, with the time
// (or only the newest of them, given a limit).
class HeadlessSound : public SoundOutput {
 public:
  explicit HeadlessSound(const GameClock* clock = nullptr) : clock_(clock) {}
  void setClock(const GameClock* clock) { clock_ = clock; }
  void play(synth::SoundId sound, int offsetMs, int loops) override;
  void stopAll() override;
  // Held, as the app in the background or a pause holds them.
  void pauseAll() override { held_ = true; }
  void resumeAll() override { held_ = false; }
  bool held() const { return held_; }
  const SoundRecorder& recorder() const { return recorder_; }
  void keepAtMost(std::size_t limit) { recorder_.keepAtMost(limit); }

 private:
  const GameClock* clock_;
  SoundRecorder recorder_;
  bool held_ = false;
};

class HeadlessDevice : public Device {
 public:
  // Buzzes are written down with the game time they were asked for at.
  explicit HeadlessDevice(const GameClock* clock = nullptr) : clock_(clock) {}
  void setClock(const GameClock* clock) { clock_ = clock; }
  void keepAwake() override { keptAwake = true; }
  void setTouchPointInput(bool on) override { touchPoints = on; }
  void setTextInput(bool on) override { textInput = on; }
  void buzz(int ms) override { buzzes.push_back({clock_ != nullptr ? clock_->nowMs() : 0, ms}); }
  struct Buzz {
    std::int64_t atMs;
    int ms;
    bool operator==(const Buzz&) const = default;
  };
  bool keptAwake = false;
  bool touchPoints = false;
  bool textInput = false;
  std::vector<Buzz> buzzes;

 private:
  const GameClock* clock_;
};

}  // namespace vh
