#pragma once

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/sound_output.hpp"

namespace vh {

// Sound through SDL_mixer, from assetDir/sounds/<name>.ogg or .wav. Without an
// audio device it stays silent and goes on working.
class SdlSound : public SoundOutput {
 public:
  explicit SdlSound(std::filesystem::path assetDir);
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // Starts the sound offsetMs into it, played loops times in all (at least once).
  void play(const std::string& name, int offsetMs, int loops) override;
  void stopAll() override;
  void pauseAll() override;
  void resumeAll() override;

  bool audible() const { return open_; }
  // Loads the sound if it is not loaded yet; nullptr when there is no such file.
  Mix_Chunk* chunk(const std::string& name);

 private:
  std::filesystem::path assetDir_;
  bool open_ = false;
  int frequency_ = 0;
  int bytesPerFrame_ = 0;
  std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: known to be missing
  // A sound started part-way in plays a view into the loaded sound; the view
  // lives as long as its channel plays it.
  std::vector<Mix_Chunk*> views_;
};

// Bytes into a sound where offsetMs begins, on a whole sample frame.
std::uint32_t soundByteOffset(int offsetMs, int frequency, int bytesPerFrame);

}  // namespace vh
