#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound/sound_names.hpp"

namespace vh {

// How every backend plays a sound, the one place this is decided:
// play(sound, offsetMs, loops) starts offsetMs into the sound and plays it
// timesPlayed(loops) times in all, so 0 and 1 both mean once; each repeat
// goes back to offsetMs, not to the sound's beginning. A start at or past the
// sound's end plays nothing. Sounds are only ever stopped all together; a
// backend fades them out over a few ms rather than cut them mid-wave, and
// the end of a sound's last repeat too.
constexpr int timesPlayed(int loops) { return loops < 1 ? 1 : loops; }

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // The sound by its place in the synthesiser's table, as every backend
  // keeps the sounds it made.
  virtual void play(synth::SoundId sound, int offsetMs, int loops) = 0;
  virtual void stopAll() = 0;
  // The app went to the background (or came back): sounds hold their place.
  virtual void pauseAll() {}
  virtual void resumeAll() {}
};

struct SoundEvent {
  enum class Kind { Play, StopAll } kind = Kind::Play;
  std::string name;  // the sound's own, as records and logs show it
  int offsetMs = 0;
  int loops = 0;
  std::int64_t atMs = 0;
};

// Remembers every start and every stop-all, for tests and the scenario runner;
// or, given a limit, only the newest of them, for runs too long to keep all.
// The questions below look only at what is kept.
class SoundRecorder {
 public:
  void keepAtMost(std::size_t limit) { limit_ = limit; }
  void record(SoundEvent e);
  const std::vector<SoundEvent>& events() const { return events_; }
  // Every event recorded, kept or not.
  std::int64_t recorded() const { return recorded_; }
  // Starts since the latest stop of all sounds.
  std::vector<SoundEvent> playingSinceStop() const;
  bool startedSinceStop(const std::string& name) const;
  const SoundEvent* latestStart(const std::string& name) const;

 private:
  std::vector<SoundEvent> events_;
  std::int64_t recorded_ = 0;
  std::size_t limit_ = 0;  // 0: keep everything
};

}  // namespace vh
