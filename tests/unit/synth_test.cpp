#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sound/limiter.hpp"
#include "platform/sound/mix_limiter.hpp"
#include "platform/sound/note_sequence.hpp"
#include "platform/sound/render.hpp"
#include "platform/sound/sound_files.hpp"
#include "platform/sound/sound_table.hpp"
#include "platform/sound/wav.hpp"
#include "temp_dir.hpp"

namespace vh::synth {
namespace {

namespace fs = std::filesystem;

// Rendering is the slow part: once per test program.
const std::map<std::string, RenderedSound>& rendered() {
  static const auto all = [] {
    std::map<std::string, RenderedSound> m;
    for (RenderedSound& s : renderAll()) m.emplace(std::string(s.name), std::move(s));
    return m;
  }();
  return all;
}

double seconds(const std::vector<std::int16_t>& s) { return static_cast<double>(s.size()) / kSampleRate; }

int peakOf(const std::vector<std::int16_t>& s) {
  int p = 0;
  for (std::int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

double rmsOf(const std::vector<std::int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) / 32768.0 : 0.0;
}

double db(double v) { return 20.0 * std::log10(v); }

// ---- the note format ----

TEST(NoteSequence, LengthsCarryOverAndRestsCount) {
  const NoteSequence s = parseNotes("c4:4 d4 r:2 e4");
  ASSERT_EQ(s.notes.size(), 3u);
  EXPECT_EQ(s.notes[0].step, 0);
  EXPECT_EQ(s.notes[0].length, 4);
  EXPECT_EQ(s.notes[1].step, 4);
  EXPECT_EQ(s.notes[1].length, 4);  // carried over
  EXPECT_EQ(s.notes[2].step, 10);   // after a rest of 2
  EXPECT_EQ(s.notes[2].length, 2);
  EXPECT_EQ(s.length, 12);
}

TEST(NoteSequence, PitchesAccidentalsAndQuarterTones) {
  const NoteSequence s = parseNotes("a4 c4 c#4 bb3 b3 e~5");
  ASSERT_EQ(s.notes.size(), 6u);
  EXPECT_FLOAT_EQ(s.notes[0].pitch, 69);  // 440 Hz
  EXPECT_FLOAT_EQ(s.notes[1].pitch, 60);
  EXPECT_FLOAT_EQ(s.notes[2].pitch, 61);
  EXPECT_FLOAT_EQ(s.notes[3].pitch, 58);
  EXPECT_FLOAT_EQ(s.notes[4].pitch, 59);
  EXPECT_FLOAT_EQ(s.notes[5].pitch, 75.5f);
}

TEST(NoteSequence, ChordsRepeatsAndAccents) {
  const NoteSequence s = parseNotes("[^c4+e4:2 _g4:1]3 | a4");
  ASSERT_EQ(s.notes.size(), 10u);
  EXPECT_EQ(s.length, 10);
  EXPECT_EQ(s.notes[0].step, s.notes[1].step);  // a chord starts together
  EXPECT_GT(s.notes[0].velocity, s.notes[2].velocity);
  EXPECT_EQ(s.notes[3].step, 3);  // the second time round
  EXPECT_EQ(s.notes[9].step, 9);
  EXPECT_EQ(s.notes[9].length, 1);
}

TEST(NoteSequence, MistakesAreReported) {
  EXPECT_THROW(parseNotes("h4"), std::invalid_argument);
  EXPECT_THROW(parseNotes("c4:0"), std::invalid_argument);
  EXPECT_THROW(parseNotes("[c4 d4"), std::invalid_argument);
  EXPECT_THROW(parseNotes("c4 ]"), std::invalid_argument);
  EXPECT_THROW(parseNotes("[c4]"), std::invalid_argument);  // no repeat count
  EXPECT_THROW(parseNotes("c4x"), std::invalid_argument);
}

// ---- the voice ----

// Frequency of a held note: the shortest lag at which the middle of the note
// matches itself (nearly) best, so an octave off shows.
double pitchOf(const Patch& patch) {
  std::vector<float> out(kSampleRate, 0.0f);
  std::uint32_t seed = 1;
  addNote(patch, 69.0f, 1.0f, 1.0, out, seed);
  const std::size_t from = kSampleRate / 4, to = from + kSampleRate / 10;
  const std::size_t minLag = kSampleRate / 2000, maxLag = kSampleRate / 100;
  std::vector<double> match(maxLag + 2, 0.0);
  for (std::size_t lag = minLag; lag <= maxLag + 1; ++lag) {
    double c = 0, e = 0;
    for (std::size_t i = from; i < to; ++i) {
      c += out[i] * out[i + lag];
      e += out[i + lag] * out[i + lag];
    }
    match[lag] = e > 0 ? c / std::sqrt(e) : 0;
  }
  const double best = *std::max_element(match.begin(), match.end());
  for (std::size_t lag = minLag + 1; lag <= maxLag; ++lag) {
    if (match[lag] >= 0.9 * best && match[lag] >= match[lag - 1] && match[lag] >= match[lag + 1]) {
      return static_cast<double>(kSampleRate) / static_cast<double>(lag);
    }
  }
  return 0.0;
}

TEST(Voice, EveryWaveSoundsAtItsNote) {
  for (Wave w : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle, Wave::Pluck}) {
    EXPECT_NEAR(pitchOf(Patch{.wave = w, .pluckDamping = 0.9995f}), 440.0, 4.4) << static_cast<int>(w);
  }
}

TEST(Voice, EnvelopeRisesHoldsAndDiesAway) {
  const Patch p{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
  std::vector<float> out(kSampleRate, 0.0f);
  std::uint32_t seed = 1;
  addNote(p, 69.0f, 1.0f, 0.5, out, seed);
  auto level = [&out](double at) {  // the peak over a cycle around `at` seconds
    float m = 0;
    const auto i = static_cast<std::size_t>(at * kSampleRate);
    for (std::size_t k = i; k < i + kSampleRate / 440 + 1; ++k) m = std::max(m, std::fabs(out[k]));
    return m;
  };
  EXPECT_NEAR(level(0.05), 0.5, 0.05);   // half way up the attack
  EXPECT_NEAR(level(0.4), 0.5, 0.03);    // at the sustain level
  EXPECT_LT(level(0.6), level(0.45));    // releasing
  EXPECT_EQ(level(0.75), 0.0f);          // over: held 0.5 s, released in 0.2 s
  EXPECT_NEAR(static_cast<double>(noteFrames(p, 0.5)), 0.7 * kSampleRate, 1.0);
}

// ---- the table ----

TEST(SoundTable, NamesAreUniqueAndEveryPartFitsItsSound) {
  std::set<std::string_view> names;
  for (const SoundDef& def : soundTable()) {
    EXPECT_TRUE(names.insert(def.name).second) << def.name;
    EXPECT_FALSE(def.layers.empty()) << def.name;
    EXPECT_EQ(def.kind == SoundKind::Music, def.lengthSteps > 0) << def.name << ": music loops a fixed length";
    for (const Layer& l : def.layers) {
      ASSERT_NE(l.patch, nullptr);
      NoteSequence seq;
      ASSERT_NO_THROW(seq = parseNotes(l.notes)) << def.name;
      EXPECT_FALSE(seq.notes.empty()) << def.name << ": " << l.notes;
      // A part that repeats must fit its sound a whole number of times, or
      // it drifts against the others from one pass to the next.
      if (def.lengthSteps > 0) {
        EXPECT_EQ(def.lengthSteps % seq.length, 0) << def.name << ": " << l.notes;
      }
    }
    EXPECT_EQ(def.lengthSteps % def.barSteps, 0) << def.name << ": the loop is whole bars";
    for (const Layer& l : def.intro) {
      NoteSequence seq;
      ASSERT_NO_THROW(seq = parseNotes(l.notes)) << def.name;
      EXPECT_EQ(seq.length, def.introSteps) << def.name << " intro: " << l.notes;
    }
  }
}

// ---- what comes out ----

TEST(RenderedSounds, MusicIsLongEffectsAreShort) {
  for (const auto& [name, s] : rendered()) {
    if (s.kind == SoundKind::Music) {
      // The game starts music up to 3 s in and loops it for minutes.
      EXPECT_GE(seconds(s.samples), 8.0) << name;
      EXPECT_LE(seconds(s.samples), 30.0) << name;
    } else {
      EXPECT_GE(seconds(s.samples), 0.05) << name;
      EXPECT_LE(seconds(s.samples), 2.5) << name;
    }
  }
}

TEST(RenderedSounds, PeaksStayBelowMinusOneDb) {
  for (const auto& [name, s] : rendered()) {
    ASSERT_FALSE(s.samples.empty()) << name;
    const int peak = peakOf(s.samples);
    EXPECT_GT(peak, 0) << name << " is silent";
    EXPECT_LT(db(peak / 32768.0), -1.0) << name;
  }
}

// The title music with effects started at staggered moments over it, summed.
std::vector<int> musicWithEffects() {
  const auto& all = rendered();
  const std::vector<std::int16_t>& music = all.at("airplane").samples;
  std::vector<int> sum(music.begin(), music.end());
  std::size_t at = kSampleRate;
  for (const char* effect : {"bomb_explode", "punch", "buzzer", "correct", "beep", "punch", "bomb_explode"}) {
    const auto& e = all.at(effect).samples;
    for (std::size_t i = 0; i < e.size() && at + i < sum.size(); ++i) sum[at + i] += e[i];
    at += kSampleRate / 10;
  }
  return sum;
}

// That mix as the mixer adds it at the channels' volume and the limiter brings the sum back.
TEST(MixLimiter, MusicAndEffectsTogetherNeverClipAndQuietPassagesPassUntouched) {
  const std::vector<std::int16_t>& music = rendered().at("airplane").samples;
  const std::vector<int> sum = musicWithEffects();
  ASSERT_GT(*std::max_element(sum.begin(), sum.end()), 32767) << "the case the limiter is there for";
  std::vector<std::int16_t> mixed(sum.size());
  for (std::size_t i = 0; i < sum.size(); ++i) mixed[i] = static_cast<std::int16_t>(sum[i] / MixLimiter::kHeadroom);
  MixLimiter limiter(1);
  // In pieces, as the sound card asks for them.
  for (std::size_t i = 0; i < mixed.size(); i += 1024) {
    limiter.process(std::span(mixed).subspan(i, std::min<std::size_t>(1024, mixed.size() - i)));
  }
  // Under the ceiling between samples too, but for the mixer's rounding.
  const double ceiling = std::pow(10.0, MixLimiter::kCeilingDb / 20.0);
  std::vector<float> out(mixed.size());
  std::transform(mixed.begin(), mixed.end(), out.begin(), [](std::int16_t v) { return v / 32768.0f; });
  const std::vector<float> peaks = truePeaks(out);
  for (std::size_t i = 0; i < peaks.size(); ++i) ASSERT_LE(peaks[i], ceiling + 0.002) << i;
  int flat = 0, longestFlat = 0;
  for (std::size_t i = 1; i < mixed.size(); ++i) {
    flat = mixed[i] == mixed[i - 1] && std::abs(mixed[i]) > 8000 ? flat + 1 : 0;
    longestFlat = std::max(longestFlat, flat);
  }
  EXPECT_LT(longestFlat, 3) << "a peak was flattened";
  // Before the first effect the music passes as it was, 2 ms late, within the
  // rounding of the mixer's quieter channels.
  const std::size_t delay = kSampleRate / 500;
  for (std::size_t i = 0; i + delay < kSampleRate; ++i) {
    ASSERT_NEAR(mixed[i + delay], music[i], MixLimiter::kHeadroom) << i;
  }
}

// The browser mixes in floats: the same rule, the same mix out, but for
// the rounding to 16 bits; its gain never above 1, and nothing at full scale.
TEST(MixLimiter, FloatSamplesGoThroughTheSameRule) {
  const std::vector<int> sum = musicWithEffects();
  std::vector<std::int16_t> pcm(sum.size());
  std::vector<float> floats(sum.size());
  for (std::size_t i = 0; i < sum.size(); ++i) {
    pcm[i] = static_cast<std::int16_t>(sum[i] / MixLimiter::kHeadroom);
    floats[i] = static_cast<float>(pcm[i]) / 32768.0f;
  }
  const std::vector<float> in = floats;
  MixLimiter a(1), b(1);
  // In the browser's pieces of 128 frames, and the desktop's of 1024.
  for (std::size_t i = 0; i < floats.size(); i += 128) {
    b.process(std::span(floats).subspan(i, std::min<std::size_t>(128, floats.size() - i)));
  }
  for (std::size_t i = 0; i < pcm.size(); i += 1024) {
    a.process(std::span(pcm).subspan(i, std::min<std::size_t>(1024, pcm.size() - i)));
  }
  const std::size_t delay = MixLimiter::kDelayFrames;
  bool turnedDown = false;
  for (std::size_t i = 0; i < floats.size(); ++i) {
    ASSERT_NEAR(floats[i] * 32768.0f, pcm[i], 0.51f) << i;
    ASSERT_LT(std::fabs(floats[i]), 1.0f) << i;
    const float before = i >= delay ? in[i - delay] * MixLimiter::kHeadroom : 0.0f;
    ASSERT_LE(std::fabs(floats[i]), std::fabs(before) + 1e-6f) << i;
    turnedDown = turnedDown || std::fabs(floats[i]) < std::fabs(before) * 0.9f;
  }
  EXPECT_TRUE(turnedDown);
}

TEST(FadeIn, StartsFromSilenceOnEveryChannelAndLeavesTheRest) {
  std::vector<std::int16_t> stereo(2 * (kStartFadeFrames + 100), 20000);
  for (std::size_t i = 1; i < stereo.size(); i += 2) stereo[i] = -20000;
  fadeIn(stereo, 2);
  EXPECT_EQ(stereo[0], 0);
  EXPECT_EQ(stereo[1], 0);
  for (std::size_t f = 1; f < kStartFadeFrames; ++f) {
    EXPECT_GE(stereo[2 * f], stereo[2 * (f - 1)]);  // rising, no steps back
    EXPECT_EQ(stereo[2 * f], -stereo[2 * f + 1]);
  }
  EXPECT_EQ(stereo[2 * kStartFadeFrames], 20000);
  EXPECT_EQ(stereo.back(), -20000);
}

TEST(FadeIn, AFadeInPiecesIsTheFadeWhole) {
  std::vector<std::int16_t> whole(kStartFadeFrames * 2, 12000), pieces = whole;
  fadeIn(whole, 1);
  int done = 0;
  for (std::size_t at = 0; at < pieces.size(); at += 50) {
    done = fadeIn(std::span(pieces).subspan(at, std::min<std::size_t>(50, pieces.size() - at)), 1, done);
  }
  EXPECT_EQ(done, kStartFadeFrames);
  EXPECT_EQ(pieces, whole);
}

TEST(FadeToSilence, FallsWithoutAStepOnEveryChannelAndIsSilentAfter) {
  std::vector<std::int16_t> stereo(2 * (kStopFadeFrames + 100), 20000);
  for (std::size_t i = 1; i < stereo.size(); i += 2) stereo[i] = -20000;
  EXPECT_EQ(fadeToSilence(stereo, 2, 0), kStopFadeFrames);
  EXPECT_EQ(stereo[0], 20000);  // it starts from where the sound is
  int biggestStep = 0;
  for (std::size_t f = 1; f < stereo.size() / 2; ++f) {
    EXPECT_LE(stereo[2 * f], stereo[2 * (f - 1)]);  // falling, never back up
    EXPECT_EQ(stereo[2 * f], -stereo[2 * f + 1]);
    biggestStep = std::max(biggestStep, stereo[2 * (f - 1)] - stereo[2 * f]);
  }
  // No step bigger than the fade's own slope, and none at its end.
  EXPECT_LE(biggestStep, 2 * 20000 / kStopFadeFrames + 1);
  EXPECT_LE(stereo[2 * (kStopFadeFrames - 1)], 1);
  for (std::size_t f = kStopFadeFrames; f < stereo.size() / 2; ++f) ASSERT_EQ(stereo[2 * f], 0) << f;
}

TEST(FadeToSilence, AFadeInPiecesIsTheFadeWhole) {
  std::vector<std::int16_t> whole(kStopFadeFrames * 2, 12000), pieces = whole;
  fadeToSilence(whole, 1, 0);
  int done = 0;
  for (std::size_t at = 0; at < pieces.size(); at += 50) {
    done = fadeToSilence(std::span(pieces).subspan(at, std::min<std::size_t>(50, pieces.size() - at)), 1, done);
  }
  EXPECT_EQ(done, kStopFadeFrames);
  EXPECT_EQ(pieces, whole);
}

// The part of the signal below `hz`, through `poles` one-pole filters.
std::vector<double> lowPart(const std::vector<std::int16_t>& s, double hz, int poles = 1) {
  const double a = 1.0 - std::exp(-2.0 * 3.141592653589793 * hz / kSampleRate);
  std::vector<double> out(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) out[i] = s[i] / 32768.0;
  for (int p = 0; p < poles; ++p) {
    double y = 0;
    for (double& x : out) x = y += a * (x - y);
  }
  return out;
}

double rmsOfParts(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x * x;
  return std::sqrt(sum / static_cast<double>(v.size()));
}

// Share of a sound's energy above `hz`.
double energyAbove(const std::vector<std::int16_t>& s, double hz) {
  const std::vector<double> low = lowPart(s, hz);
  double hi = 0, all = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double x = s[i] / 32768.0;
    hi += (x - low[i]) * (x - low[i]);
    all += x * x;
  }
  return hi / all;
}

TEST(RenderedSounds, MusicSitsInTheAudibleBandWithoutGaps) {
  for (const auto& [name, s] : rendered()) {
    if (s.kind != SoundKind::Music) continue;
    const double total = rmsOf(s.samples);
    // Little below 25 Hz (wasted headroom, speaker strain) or above 10 kHz (hiss, aliasing).
    EXPECT_LT(rmsOfParts(lowPart(s.samples, 25, 4)), 0.1 * total) << name;
    EXPECT_LT(energyAbove(s.samples, 10000), 0.1) << name;
    // No second of the loop drops out.
    for (std::size_t i = 0; i + kSampleRate <= s.samples.size(); i += kSampleRate) {
      EXPECT_GT(db(rmsOf(s.samples, i, i + kSampleRate)), db(total) - 12) << name << " at " << i / kSampleRate << " s";
    }
  }
}

// The pitch classes (semitones above C, quarter tones kept) a tune's melodic parts use.
std::set<float> pitchClasses(std::string_view sound) {
  std::set<float> classes;
  for (const Layer& l : findSound(sound)->layers) {
    if (!l.patch->pitched) continue;
    for (const NoteEvent& e : parseNotes(l.notes).notes) classes.insert(std::fmod(e.pitch, 12.0f));
  }
  return classes;
}

TEST(RenderedSounds, CountriesEachSoundTheirOwn) {
  // China: pentatonic, five notes to the octave and no half-step between any two.
  const std::set<float> china = pitchClasses("china_sound");
  EXPECT_EQ(china.size(), 5u);
  for (float a : china) {
    for (float b : china) {
      const float d = std::fabs(a - b);
      EXPECT_FALSE(d == 1.0f || d == 11.0f) << a << " and " << b;
    }
  }
  // Dubai: a maqam with a quarter tone.
  const std::set<float> dubai = pitchClasses("indian_flute");
  EXPECT_TRUE(std::any_of(dubai.begin(), dubai.end(), [](float p) { return p != std::floor(p); }));
  // The Philippines: the brightest of the three, gongs ringing high.
  const auto& all = rendered();
  const double bright = energyAbove(all.at("manlalatik").samples, 1500);
  EXPECT_GT(bright, energyAbove(all.at("china_sound").samples, 1500));
  EXPECT_GT(bright, energyAbove(all.at("indian_flute").samples, 1500));
}

TEST(RenderedSounds, SameEveryTime) {
  for (const char* name : {"beep", "punch", "bomb_explode"}) {
    EXPECT_EQ(render(*findSound(name)), rendered().at(name).samples) << name;
  }
}

// ---- the files ----

std::uint32_t le(const std::vector<char>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v * 256 + static_cast<unsigned char>(b[at + i]);
  return v;
}

TEST(SoundFiles, OneValidWavPerSoundHoldingItsSamples) {
  TempDir dir;
  const std::vector<fs::path> files = writeSoundFiles(dir.path() / "out");
  ASSERT_EQ(files.size(), soundTable().size());
  for (const SoundDef& def : soundTable()) {
    const fs::path file = dir.path() / "out" / (std::string(def.name) + ".wav");
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    const std::vector<char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(std::string(b.data(), 4), "RIFF");
    EXPECT_EQ(std::string(b.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(std::string(b.data() + 36, 4), "data");
    EXPECT_EQ(le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(le(b, 20, 2), 1u);   // PCM
    EXPECT_EQ(le(b, 22, 2), 1u);   // mono
    EXPECT_EQ(le(b, 24, 4), static_cast<std::uint32_t>(kSampleRate));
    EXPECT_EQ(le(b, 32, 2), 2u);
    EXPECT_EQ(le(b, 34, 2), 16u);
    const auto& samples = rendered().at(std::string(def.name)).samples;
    ASSERT_EQ(le(b, 40, 4), samples.size() * 2) << def.name << ": one play, whole";
    ASSERT_EQ(b.size(), 44 + samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); i += 997) {
      EXPECT_EQ(static_cast<std::int16_t>(le(b, 44 + 2 * i, 2)), samples[i]) << def.name << " sample " << i;
    }
  }
}

TEST(SoundFiles, AnUnwritableFolderIsAnError) {
  TempDir dir;
  std::ofstream(dir.path() / "file") << "x";
  EXPECT_ANY_THROW(writeSoundFiles(dir.path() / "file"));
}

}  // namespace
}  // namespace vh::synth
