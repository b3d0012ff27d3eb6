#pragma once

#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/sdl/tune_maker.hpp"
#include "platform/sound/sound_output.hpp"
#include "platform/sound/mix_limiter.hpp"
#include "platform/sound/sound_table.hpp"

namespace vh {

// Sound through SDL_mixer. The effects are synthesised when the sound starts
// up, the tunes after them in the making order (synth/making_order.hpp).
// Without an audio device it stays silent and goes on working.
class SdlSound : public SoundOutput {
 public:
  SdlSound();
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void play(synth::SoundId sound, int offsetMs, int loops) override;
  void stopAll() override;
  void pauseAll() override;
  void resumeAll() override;

  bool audible() const { return open_; }
  // From now on the tunes not made yet are synthesised on a thread of their
  // own (TuneMaker), in the making order, and a tune
  // played before it is made starts from where it was asked to, as soon as
  // it is made: nothing the game plays holds up a frame.
  void makeTunesAside();
  // Takes in the tunes made aside since the last call and starts those
  // asked for meanwhile, lets go of the sounds stopped once faded out, and
  // rests the device once nothing plays; cheap, for
  // every pass of the game's loop. Returns whether any tune is still being made.
  bool update();
  // The device's sample format, as every sound is converted to it.
  int frequency() const { return frequency_; }
  Uint16 format() const { return format_; }
  int channels() const { return channels_; }
  // The whole sound, made now if need be; nullptr without a device.
  Mix_Chunk* chunk(synth::SoundId sound);
  // The sound from offsetMs to its end, as every repeat of a start part-way
  // plays it (a tune's tail folded in where the loop starts); nullptr when
  // it is shorter. Only the first start fades in.
  Mix_Chunk* startingAt(synth::SoundId sound, int offsetMs);
  // The bytes held in copies of sounds started part-way (see PartWay).
  std::size_t partWayCopyBytes() const;
  // For the tests, which hear tones of their own through everything a sound
  // goes through: these mono samples at the synthesiser's rate play as the
  // sound from now on, in place of the synthesiser's. Before it is played.
  void useSamples(synth::SoundId sound, std::vector<std::int16_t> samples);

 private:
  void synthesise(synth::SoundId sound);
  void keep(synth::SoundId sound, synth::Rendered rendered);

  bool open_ = false;
  int frequency_ = 0;
  Uint16 format_ = 0;
  int channels_ = 0;
  int bytesPerFrame_ = 0;
  int mixChannels_ = 0;
  // Every sound made so far, in the table's order.
  struct Kept {
    bool made = false;
    Mix_Chunk* chunk = nullptr;  // nullptr: made, but the mixer would not take it
    // The samples played from our own memory (chunks made with
    // Mix_QuickLoad_RAW do not own theirs).
    std::vector<std::int16_t> pcm;
    // What rings past the end of a tune's loop, for a loop started elsewhere
    // than the tune's own loop start.
    std::vector<std::int16_t> tail;
  };
  std::array<Kept, synth::kSoundCount> kept_{};
  Kept& kept(synth::SoundId sound) { return kept_[synth::soundIndex(sound)]; }
  std::vector<synth::SoundId> pending_;  // tunes still to be made, in the making order
  struct HeldPlay {
    synth::SoundId sound;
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
  std::map<std::pair<synth::SoundId, std::uint32_t>, PartWay> partWays_;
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
