#pragma once

#include <string>
#include <vector>

#include "platform/sound/sound_output.hpp"

namespace vh {

// Sound through Web Audio. Every sound is made by the synthesiser here, as
// on the desktop, and handed to the page as PCM once; the page plays it from
// memory. The first picture waits for no sound: until startHeld() a tune
// asked for waits, and the effects are made then; the other tunes one at a
// time in spare time (prepareNext) or when first played. Until the player
// first touches the page a phone keeps the sound off; the page turns it on
// then.
class WebSound : public SoundOutput {
 public:
  WebSound();
  void play(const std::string& name, int offsetMs, int loops) override;
  void stopAll() override;
  void pauseAll() override;
  void resumeAll() override;
  // Makes the effects and the tunes held back, starts those, and plays
  // everything at once from now on. Returns whether it made anything.
  bool startHeld();
  // Makes the next tune not made yet; false once all are ready.
  bool prepareNext();

 private:
  // Makes the sound and hands it to the page; false for a name the synthesiser does not know.
  bool make(const std::string& name);

  std::vector<std::string> made_;
  std::vector<std::string> pending_;  // tunes still to be made
  struct HeldPlay {
    std::string name;
    int offsetMs, loops;
  };
  bool holding_ = true;
  std::vector<HeldPlay> held_;
};

}  // namespace vh
