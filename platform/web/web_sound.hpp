#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/sound/sound_output.hpp"

namespace vh {

// Sound through Web Audio. Every sound is made by the synthesiser here, as
// on the desktop, and handed to the page as PCM once; the page plays it from
// memory, each sound at its place in the table. The first picture waits
// for no sound: until startHeld() a tune asked for waits, and the effects
// are made then; the other sounds one at a time in the making order
// (synth/making_order.hpp) in spare time (prepareNext) or when first played.
// Until the player first touches the page a phone keeps the sound off; the
// page turns it on then.
class WebSound : public SoundOutput {
 public:
  WebSound();
  void play(synth::SoundId sound, int offsetMs, int loops) override;
  void stopAll() override;
  void pauseAll() override;
  void resumeAll() override;
  // Makes the effects and the tunes held back, starts those, and plays
  // everything at once from now on. Returns whether it made anything.
  bool startHeld();
  // Makes the next sound not made yet; false once all are ready.
  bool prepareNext();

 private:
  // Makes the sound and hands it to the page.
  void make(synth::SoundId sound);
  bool made(synth::SoundId sound) const { return made_[synth::soundIndex(sound)]; }
  // Past the sounds made already.
  void skipMade();

  std::array<bool, synth::kSoundCount> made_{};
  std::vector<synth::SoundId> order_;  // the making order
  std::size_t next_ = 0;               // the first in it perhaps not made yet
  struct HeldPlay {
    synth::SoundId sound;
    int offsetMs, loops;
  };
  bool holding_ = true;
  std::vector<HeldPlay> held_;
};

}  // namespace vh
