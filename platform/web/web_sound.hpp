#pragma once

#include <string>
#include <vector>

#include "platform/sound_output.hpp"

namespace vh {

// Sound through Web Audio. Every sound is made by the synthesiser here, as
// on the desktop, and handed to the page as PCM once; the page plays it from
// memory. Effects are made at start-up, tunes one at a time in spare time
// (prepareNext) or when first played. Until the player first touches the
// page a phone keeps the sound off; the page turns it on then.
class WebSound : public SoundOutput {
 public:
  WebSound();
  void play(const std::string& name, int offsetMs, int loops) override;
  void stopAll() override;
  void pauseAll() override;
  void resumeAll() override;
  // Makes the next tune not made yet; false once all are ready.
  bool prepareNext();

 private:
  // Makes the sound and hands it to the page; false for a name the synthesiser does not know.
  bool make(const std::string& name);

  std::vector<std::string> made_;
  std::vector<std::string> pending_;  // tunes still to be made
};

}  // namespace vh
