#pragma once

#include <array>
#include <vector>

#include "platform/sound/sound_output.hpp"

namespace vh {

// Sound through Web Audio. The page's sound worker makes every sound with
// the synthesiser, as the desktop's thread does, in the making order
// (platform/sound/making_order.hpp), off the page's thread; the page plays each from
// memory, at its place in the table, mixed and limited as on the desktop.
// The first picture waits for no sound: until startHeld() a tune asked for
// waits; from then on the game's clock waits for the effects
// (effectsPending), which come first. A sound asked for before it is made
// is made next and started once it is there. Until the player first touches
// the page a phone keeps the sound off; the page turns it on then.
class WebSound : public SoundOutput {
 public:
  WebSound();
  void play(synth::SoundId sound, int offsetMs, int loops) override;
  void stopAll() override;
  void pauseAll() override;
  void resumeAll() override;
  // The first picture is up: the page fetches the sound module and its
  // worker starts making the sounds. Once only.
  void startMaking();
  // Starts the tunes held back, and plays everything from now on.
  void startHeld();
  // Whether the game's clock waits: started, and an effect still to come.
  bool effectsPending() const;
  // From the page: the sound can be played now; no sound can be made at all.
  void arrived(synth::SoundId sound);
  void failed();

 private:
  bool made(synth::SoundId sound) const { return made_[synth::soundIndex(sound)]; }

  std::array<bool, synth::kSoundCount> made_{};
  struct HeldPlay {
    synth::SoundId sound;
    int offsetMs, loops;
  };
  bool making_ = false;
  bool holding_ = true;
  bool failed_ = false;
  std::vector<HeldPlay> held_;     // asked for before startHeld()
  std::vector<HeldPlay> waiting_;  // asked for before they were made
};

}  // namespace vh
