#pragma once

#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/tune_maker.hpp"
#include "platform/sound/sound_output.hpp"
#include "platform/sound/mix_limiter.hpp"
#include "platform/sound/sound_table.hpp"

namespace vh {

// Sound through SDL_mixer. Every sound the game plays is synthesised once when
// the sound starts up; a name the synthesiser does not know is looked for in
// assetDir/sounds/<name>.ogg or .wav. Without an audio device it stays silent
// and goes on working.
class SdlSound : public SoundOutput {
 public:
  explicit SdlSound(std::filesystem::path assetDir);
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void play(const std::string& name, int offsetMs, int loops) override;
  void stopAll() override;
  void pauseAll() override;
  void resumeAll() override;

  bool audible() const { return open_; }
  // From now on the tunes not made yet are synthesised on a thread of their
  // own (TuneMaker), the title's first, and a tune
  // played before it is made starts from where it was asked to, as soon as
  // it is made: nothing the game plays holds up a frame.
  void makeTunesAside();
  // Takes in the tunes made aside since the last call and starts those
  // asked for meanwhile, lets go of the sounds stopped once faded out, and
  // rests the device once nothing plays; cheap, for
  // every pass of the game's loop. Returns whether any tune is still being made.
  bool update();
  // The device's sample format, as every loaded sound is converted to it.
  int frequency() const { return frequency_; }
  Uint16 format() const { return format_; }
  int channels() const { return channels_; }
  // The whole sound, loaded if need be; nullptr when there is no such sound.
  Mix_Chunk* chunk(const std::string& name);
  // The sound from offsetMs to its end, as every repeat of a start part-way
  // plays it (a tune's tail folded in where the loop starts); nullptr when
  // there is no such sound or it is shorter. Only the first start fades in.
  Mix_Chunk* startingAt(const std::string& name, int offsetMs);
  // The bytes held in copies of sounds started part-way (see PartWay).
  std::size_t partWayCopyBytes() const;

 private:
  void loadSynthesised();
  void synthesise(const synth::SoundDef& def);
  void keep(const synth::SoundDef& def, synth::Rendered rendered);

  std::filesystem::path assetDir_;
  bool open_ = false;
  int frequency_ = 0;
  Uint16 format_ = 0;
  int channels_ = 0;
  int bytesPerFrame_ = 0;
  int mixChannels_ = 0;
  std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: known to be missing
  // The samples of synthesised sounds played from our own memory (chunks
  // made with Mix_QuickLoad_RAW do not own theirs).
  std::map<std::string, std::vector<std::int16_t>> pcm_;
  // What rings past the end of each tune's loop, for a loop started elsewhere
  // than the tune's own loop start.
  std::map<std::string, std::vector<std::int16_t>> tails_;
  std::vector<std::string> pending_;          // tunes still to be made
  struct HeldPlay {
    std::string name;
    int offsetMs, loops;
  };
  std::vector<HeldPlay> waiting_;  // asked for while being made aside
  std::unique_ptr<TuneMaker> maker_;
  // Starts part-way in, made on first use. One at the tune's loop start reads
  // the tune's own samples and is kept; one elsewhere is a copy (samples),
  // kept while a channel plays it.
  struct PartWay {
    std::vector<std::int16_t> samples;
    Mix_Chunk* chunk = nullptr;
  };
  std::map<std::pair<std::string, std::uint32_t>, PartWay> partWays_;
  void dropSilentCopies();

  // A start fades in on its channel, the repeats do not; a stop fades the
  // channel out and leaves it silent until update() halts it, and so does
  // the end of the last repeat: a channel effect over the frames played.
  struct ChannelFade {
    int channels = 1;
    int in = 0;                 // frames of the start's fade done
    std::int64_t left = 0;      // frames to play until the last repeat ends
    std::atomic<int> out = -1;  // frames of the stop's fade done; -1: not stopping
  };
  std::array<ChannelFade, 128> fades_{};  // one for each channel the mixer may have
  static void fade(int channel, void* stream, int len, void* fade);
  void haltFadedOut();
  int freeChannel();
  // The device is paused while nothing sounds, so SDL's audio thread does no
  // mixing (nor the limiter) for silence; it wakes again for a sound.
  void wake();
  void rest();
  SDL_AudioDeviceID device_ = 0;
  bool running_ = false;   // the device is unpaused
  bool halted_ = false;    // the game is away or paused: nothing goes on sounding
  // The whole mix, turned down smoothly where it would pass full scale.
  synth::MixLimiter limiter_;
};

// Bytes into a sound where offsetMs begins, on a whole sample frame.
std::uint32_t soundByteOffset(int offsetMs, int frequency, int bytesPerFrame);

}  // namespace vh
