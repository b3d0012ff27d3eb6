#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_sound.hpp"
#include "platform/sound/render.hpp"
#include "platform/sound/sound_names.hpp"
#include "platform/sound/sound_table.hpp"

namespace vh {
namespace {

namespace fs = std::filesystem;

TEST(SoundByteOffset, LandsOnWholeSampleFrames) {
  EXPECT_EQ(soundByteOffset(1000, 44100, 4), 176400u);
  EXPECT_EQ(soundByteOffset(10, 44100, 4), 1764u);
  EXPECT_EQ(soundByteOffset(1, 22050, 4), 88u);  // 22.05 frames: down to 22
  EXPECT_EQ(soundByteOffset(3, 48000, 8) % 8, 0u);
  EXPECT_EQ(soundByteOffset(0, 44100, 4), 0u);
  EXPECT_EQ(soundByteOffset(-50, 44100, 4), 0u);
}

TEST(TimesPlayed, ALoopCountIsTheTimesInAllAndAtLeastOnce) {
  EXPECT_EQ(timesPlayed(-2), 1);
  EXPECT_EQ(timesPlayed(0), 1);
  EXPECT_EQ(timesPlayed(1), 1);
  EXPECT_EQ(timesPlayed(100), 100);
}

// The tests' own tones, a square wave (cut anywhere, a full step), played
// as game effects through everything a sound goes through (useSamples).
constexpr synth::SoundId kTone = synth::soundId("beep");        // two seconds: nothing ends during a test
constexpr synth::SoundId kBlip = synth::soundId("correct");     // 10 ms
constexpr synth::SoundId kShortTone = synth::soundId("buzzer");  // 100 ms

std::vector<std::int16_t> square(int frames) {
  std::vector<std::int16_t> samples;
  for (int i = 0; i < frames; ++i) samples.push_back(static_cast<std::int16_t>((i / 50) % 2 == 0 ? 8000 : -8000));
  return samples;
}

void giveTones(SdlSound& sound) {
  sound.useSamples(kTone, square(88200));
  sound.useSamples(kBlip, square(441));
  sound.useSamples(kShortTone, square(4410));
}

// A stop fades the sounds out over a few ms on the device's own clock, and
// the pass of the loop after that lets them go: waits for it, a few seconds at most.
bool fadedOut(SdlSound& sound) {
  const Uint64 until = SDL_GetTicks64() + 5000;
  while (Mix_Playing(-1) > 0 && SDL_GetTicks64() < until) {
    SDL_Delay(1);
    sound.update();
  }
  return Mix_Playing(-1) == 0;
}

class SdlSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vh_sound_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    SDL_Quit();
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(SdlSoundTest, PlaysFromAnOffsetAndStopsAll) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  SdlSound sound;
  ASSERT_TRUE(sound.audible()) << Mix_GetError();
  giveTones(sound);
  ASSERT_NE(sound.chunk(kTone), nullptr);
  sound.play(kTone, 0, 1);
  EXPECT_EQ(Mix_Playing(-1), 1);
  sound.play(kTone, 500, 0);  // a loop count of 0 still plays it once
  EXPECT_EQ(Mix_Playing(-1), 2);
  sound.play(kTone, 5000, 3);  // starts after its end: nothing to hear
  EXPECT_EQ(Mix_Playing(-1), 2);
  // SDL_mixer marks a channel paused with the current tick, and tick 0 reads
  // as "not paused": let SDL's clock, just started, get past its first ms.
  while (SDL_GetTicks64() == 0) SDL_Delay(1);
  sound.pauseAll();
  EXPECT_EQ(Mix_Paused(-1), 2);
  sound.resumeAll();
  EXPECT_EQ(Mix_Paused(-1), 0);
  sound.stopAll();
  EXPECT_TRUE(fadedOut(sound));
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlSoundTest, ManySoundsAtOnceAllPlay) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  SdlSound sound;
  ASSERT_TRUE(sound.audible());
  giveTones(sound);
  for (int i = 0; i < 40; ++i) sound.play(kTone, i * 10, 1);
  EXPECT_EQ(Mix_Playing(-1), 40);
  sound.stopAll();
  ASSERT_TRUE(fadedOut(sound));
  // Channels are reused once free, offsets and all.
  for (int i = 0; i < 40; ++i) sound.play(kTone, i * 10, 1);
  EXPECT_EQ(Mix_Playing(-1), 40);
}

// Waits, a minute at most, for the tunes being made aside.
bool allMadeAside(SdlSound& sound) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (sound.update()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::yield();
  }
  return true;
}

// Tunes made on their own thread: playing one not made yet holds nothing up
// (it starts once made, from where it was asked to), other sounds play at
// once, a stop in between cancels it, and every tune comes out as the
// synthesiser makes it.
TEST_F(SdlSoundTest, TunesMadeAsideStartOnceMadeWithoutHoldingUpThePlay) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  SdlSound sound;
  ASSERT_TRUE(sound.audible());
  giveTones(sound);
  sound.makeTunesAside();
  sound.play(synth::soundId("boss3_bgsound"), 1000, 100);
  sound.play(kTone, 0, 100);  // an effect: at once
  sound.play(synth::soundId("BG"), 0, 100);
  sound.stopAll();  // BG and boss 3 not made yet: they must not start later
  ASSERT_TRUE(fadedOut(sound));
  sound.play(kTone, 0, 100);
  sound.play(synth::soundId("stage_clear"), 0, 100);
  EXPECT_EQ(Mix_Playing(-1), 1);  // the tune is not made while the caller waits
  ASSERT_TRUE(allMadeAside(sound));
  EXPECT_EQ(Mix_Playing(-1), 2);
  sound.play(synth::soundId("boss1_bgsound"), 0, 100);  // made by now: at once
  EXPECT_EQ(Mix_Playing(-1), 3);
  for (const synth::SoundId id : synth::allSounds()) {
    if (id == kTone || id == kBlip || id == kShortTone) continue;
    const synth::SoundDef& def = synth::soundDef(id);
    Mix_Chunk* c = sound.chunk(id);
    ASSERT_NE(c, nullptr) << def.name;
    const std::vector<std::int16_t> made = synth::render(def);
    ASSERT_EQ(c->alen, made.size() * 2 * static_cast<std::size_t>(sound.channels())) << def.name;
    const auto* pcm = reinterpret_cast<const std::int16_t*>(c->abuf);
    for (std::size_t i = 0; i < made.size(); i += 101) {
      ASSERT_EQ(pcm[i * static_cast<std::size_t>(sound.channels())], made[i]) << def.name << " frame " << i;
    }
  }
}

TEST_F(SdlSoundTest, EveryGameSoundIsMadeAsLongAsTheSynthesiserMakesIt) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  SdlSound sound;
  ASSERT_TRUE(sound.audible());
  const int frequency = sound.frequency();
  const int bytesPerFrame = sound.channels() * static_cast<int>(SDL_AUDIO_BITSIZE(sound.format())) / 8;
  ASSERT_GT(frequency, 0);
  ASSERT_GT(bytesPerFrame, 0);
  for (const synth::SoundId id : synth::allSounds()) {
    const synth::SoundDef& def = synth::soundDef(id);
    const std::string name(def.name);
    Mix_Chunk* c = sound.chunk(id);
    ASSERT_NE(c, nullptr) << name;
    // Converted to the device's format, the sound keeps its length.
    const double expected = static_cast<double>(synth::render(def).size()) / synth::kSampleRate;
    EXPECT_NEAR(static_cast<double>(c->alen) / bytesPerFrame / frequency, expected, 0.01) << name;
  }
}

TEST_F(SdlSoundTest, EveryRepeatOfAStartPartWayIsTheLoopAsTheSynthesiserMadeIt) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  SdlSound sound;
  ASSERT_TRUE(sound.audible());
  const int frequency = sound.frequency();
  const int channels = sound.channels();
  ASSERT_EQ(sound.format(), AUDIO_S16SYS);
  ASSERT_EQ(frequency, synth::kSampleRate);
  ASSERT_GT(channels, 0);
  const auto bytesPerFrame = static_cast<std::uint32_t>(channels * 2);
  // Started where its loop starts, a tune repeats its own samples, no fade
  // baked in (that would be a hole at every seam); started at another bar
  // line, the tail of the last bar is folded in there too.
  for (const auto& [id, offsetMs] : {std::pair{synth::soundId("BG"), 1000}, {synth::soundId("boss_tutorial"), 1000},
                                     {synth::soundId("boss_tutorial"), 3000}}) {
    const synth::SoundDef& def = synth::soundDef(id);
    const std::string_view name = def.name;
    Mix_Chunk* full = sound.chunk(id);
    Mix_Chunk* part = sound.startingAt(id, offsetMs);
    ASSERT_NE(full, nullptr);
    ASSERT_NE(part, nullptr);
    const std::uint32_t offset = soundByteOffset(offsetMs, frequency, static_cast<int>(bytesPerFrame));
    ASSERT_EQ(part->alen, full->alen - offset);
    EXPECT_EQ(sound.startingAt(id, offsetMs), part);  // made once, then reused
    // At its loop start it is the whole tune's own samples, not a copy.
    EXPECT_EQ(part->abuf == full->abuf + offset, offset == synth::loopStartFrame(def) * bytesPerFrame) << name;
    const std::vector<std::int16_t> loop =
        synth::loopFrom(def, synth::renderSound(def), static_cast<std::size_t>(offsetMs) * synth::kSampleRate / 1000);
    ASSERT_EQ(loop.size() * bytesPerFrame, part->alen) << name;
    const auto* pcm = reinterpret_cast<const std::int16_t*>(part->abuf);
    for (std::size_t i = 0; i < loop.size(); i += 97) {
      for (int c = 0; c < channels; ++c) ASSERT_EQ(pcm[i * channels + c], loop[i]) << name << " frame " << i;
    }
  }
  sound.play(synth::soundId("BG"), 1000, 100);
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_EQ(sound.startingAt(synth::soundId("BG"), 600000), nullptr);  // after its end
}

TEST_F(SdlSoundTest, CopiesOfTunesStartedPartWayAreKeptOnlyWhilePlayed) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  SdlSound sound;
  ASSERT_TRUE(sound.audible());
  constexpr synth::SoundId kBriefing = synth::soundId("boss_tutorial");
  const std::size_t loopStartMs = synth::loopStartFrame(synth::soundDef(kBriefing)) * 1000 / synth::kSampleRate;
  ASSERT_NE(loopStartMs, 2000u);
  ASSERT_NE(loopStartMs, 3000u);
  // The briefings start it two bars apart, a scene after another.
  sound.play(kBriefing, 2000, 100);
  const std::size_t one = sound.partWayCopyBytes();
  EXPECT_GT(one, 0u);
  sound.play(kBriefing, 3000, 100);  // the first still plays: both kept
  EXPECT_GT(sound.partWayCopyBytes(), one);
  Mix_HaltChannel(-1);
  sound.play(kBriefing, 3000, 100);  // both let go, this one made again
  EXPECT_EQ(sound.partWayCopyBytes(), sound.startingAt(kBriefing, 3000)->alen + 0u);
  sound.play(kBriefing, 2000, 100);  // the 3000 one plays on
  EXPECT_EQ(sound.partWayCopyBytes(),
            sound.startingAt(kBriefing, 2000)->alen + sound.startingAt(kBriefing, 3000)->alen + 0u);
  Mix_HaltChannel(-1);
  sound.play(synth::soundId("BG"), 1000, 100);  // at its loop start: no copy, and the others let go
  EXPECT_EQ(sound.partWayCopyBytes(), 0u);
}

// Whether the one audio device open is running (unpaused), as SDL says.
bool deviceRunning() {
  bool running = false;
  int open = 0;
  for (SDL_AudioDeviceID id = 1; id <= 16; ++id) {
    const SDL_AudioStatus status = SDL_GetAudioDeviceStatus(id);
    if (status != SDL_AUDIO_STOPPED) ++open;
    if (status == SDL_AUDIO_PLAYING) running = true;
  }
  EXPECT_EQ(open, 1);
  return running;
}

// Nothing sounding, SDL's audio thread has nothing to mix: the device rests
// from the start, after a stop, once the last sound ends and while the game
// is halted, and runs whenever something sounds.
TEST_F(SdlSoundTest, TheDeviceRunsOnlyWhileSomethingSounds) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  SdlSound sound;
  ASSERT_TRUE(sound.audible());
  giveTones(sound);
  EXPECT_FALSE(deviceRunning()) << "started";
  sound.update();
  EXPECT_FALSE(deviceRunning()) << "a pass of the loop with nothing playing";

  sound.play(kTone, 0, 100);
  EXPECT_TRUE(deviceRunning()) << "a sound playing";
  sound.update();
  EXPECT_TRUE(deviceRunning()) << "a pass of the loop while it plays";
  while (SDL_GetTicks64() == 0) SDL_Delay(1);  // see PlaysFromAnOffsetAndStopsAll
  sound.pauseAll();
  EXPECT_FALSE(deviceRunning()) << "the game halted";
  sound.resumeAll();
  EXPECT_TRUE(deviceRunning()) << "the game back, the sound going on";
  sound.stopAll();
  EXPECT_TRUE(deviceRunning()) << "fading out what was stopped";
  ASSERT_TRUE(fadedOut(sound));
  EXPECT_FALSE(deviceRunning()) << "stopped";
  sound.pauseAll();
  sound.resumeAll();
  EXPECT_FALSE(deviceRunning()) << "back from a halt with nothing to go on with";

  // A short sound, played out on the dummy device's own clock.
  sound.play(kBlip, 0, 1);
  EXPECT_TRUE(deviceRunning()) << "the short sound playing";
  const Uint64 until = SDL_GetTicks64() + 10000;
  while (Mix_Playing(-1) > 0 && SDL_GetTicks64() < until) SDL_Delay(5);
  ASSERT_EQ(Mix_Playing(-1), 0);
  sound.update();
  EXPECT_FALSE(deviceRunning()) << "the short sound over";
  sound.play(kBlip, 0, 1);
  EXPECT_TRUE(deviceRunning()) << "played again";
}

// What the player hears as a sound stops: the device's own output, written
// by SDL's disk driver to a file in the test's folder. Stopped as a scene
// change stops it, or at the end of its last repeat (a loop ends mid-wave),
// the sound fades out and meets silence without a step, whether it is a
// steady tone (a square wave: cut anywhere, a full step) or one of the
// game's tunes.
TEST_F(SdlSoundTest, ASoundFadesOutAndEndsWithoutAStepToSilence) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
  struct Case {
    const char* name;
    synth::SoundId sound;
    int loops;
    bool stopped;  // by a stop; else at the end of its last repeat
  };
  for (const Case& c : {Case{"tone", kTone, 100, true}, Case{"airplane", synth::soundId("airplane"), 10, true},
                        Case{"short_tone", kShortTone, 3, false}}) {
    const fs::path heard = dir_ / (std::string(c.name) + ".raw");
    ASSERT_EQ(setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1), 0);
    int channels = 0;
    {
      SdlSound sound;
      ASSERT_TRUE(sound.audible()) << Mix_GetError();
      ASSERT_EQ(sound.format(), AUDIO_S16SYS);
      channels = sound.channels();
      giveTones(sound);
      ASSERT_NE(sound.chunk(c.sound), nullptr);
      sound.play(c.sound, 0, c.loops);
      if (c.stopped) {
        SDL_Delay(300);
        sound.stopAll();
      }
      ASSERT_TRUE(fadedOut(sound));
      SDL_Delay(100);  // silence after it, written out too
    }
    unsetenv("SDL_DISKAUDIOFILE");
    std::vector<std::int16_t> interleaved(fs::file_size(heard) / 2);
    std::ifstream(heard, std::ios::binary)
        .read(reinterpret_cast<char*>(interleaved.data()), static_cast<std::streamsize>(interleaved.size() * 2));
    std::vector<std::int16_t> pcm;
    for (std::size_t i = 0; i < interleaved.size(); i += static_cast<std::size_t>(channels)) pcm.push_back(interleaved[i]);
    std::size_t end = pcm.size();
    while (end > 0 && pcm[end - 1] == 0) --end;
    const std::size_t ms = synth::kSampleRate / 1000;
    ASSERT_GT(end, 200 * ms) << c.name << ": nothing heard";
    ASSERT_LT(end + 50 * ms, pcm.size()) << c.name << ": no silence after it";
    auto peak = [&pcm](std::size_t from, std::size_t to) {
      int p = 0;
      for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(static_cast<int>(pcm[i])));
      return p;
    };
    // The level before the fade, the last millisecond heard, and the step into silence.
    const int before = peak(end - 110 * ms, end - 10 * ms);
    ASSERT_GT(before, 1000) << c.name;
    EXPECT_LE(peak(end - ms, end), before / 50) << c.name << ": cut off, not faded (level before " << before << ")";
    EXPECT_LE(std::abs(static_cast<int>(pcm[end - 1])), 16) << c.name << ": a step to silence";
  }
}

TEST_F(SdlSoundTest, WithoutAnAudioDeviceItStaysSilentAndWorks) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no_such_driver", SDL_HINT_OVERRIDE);
  SdlSound sound;
  EXPECT_FALSE(sound.audible());
  giveTones(sound);
  sound.play(kTone, 0, 1);
  sound.play(synth::soundId("airplane"), 0, 1);
  sound.pauseAll();
  sound.resumeAll();
  sound.stopAll();
  EXPECT_EQ(sound.chunk(kTone), nullptr);
}

}  // namespace
}  // namespace vh
