// What a player hears of the game's sounds, measured as BS.1770 measures it
// (libebur128), full range and through a phone's speaker (a 300 Hz high-pass).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bosses/boss_members.hpp"
#include "platform/sound/biquad.hpp"
#include "platform/sound/limiter.hpp"
#include "platform/sound/loudness.hpp"
#include "platform/sound/patches.hpp"
#include "platform/sound/render.hpp"
#include "stages/countries.hpp"
#include "stages/stage_members.hpp"
#include "tools/sounds/sound_meter.hpp"

namespace vh::sounds {
namespace {

using synth::kSampleRate;

struct Measured {
  const synth::SoundDef* def;
  synth::RenderedSound sound;
  Level full, phone;
};

// Rendering and measuring are the slow part: once per test program.
const std::map<std::string, Measured>& sounds() {
  static const auto all = [] {
    std::map<std::string, Measured> m;
    for (synth::RenderedSound& s : synth::renderAll()) {
      const Level full = measure(s.samples, false), phone = measure(s.samples, true);
      const std::string name(s.name);
      m.emplace(name, Measured{synth::findSound(name), std::move(s), full, phone});
    }
    return m;
  }();
  return all;
}

bool isTune(const Measured& m) { return m.sound.kind == synth::SoundKind::Music; }

// Every loop of a tune as the game repeats it, from each offset it starts at.
std::vector<std::pair<int, std::vector<std::int16_t>>> loopsOf(const Measured& m) {
  std::vector<std::pair<int, std::vector<std::int16_t>>> loops;
  const synth::Rendered r{m.sound.samples, m.sound.tail};
  for (int offset : gameOffsetsMs(m.sound.name)) {
    loops.emplace_back(offset, synth::loopFrom(*m.def, r, static_cast<std::size_t>(offset) * kSampleRate / 1000));
  }
  return loops;
}

TEST(SoundLevels, EveryTunePlaysAtTheCommonLoudness) {
  for (const auto& [name, m] : sounds()) {
    if (!isTune(m)) continue;
    EXPECT_NEAR(m.full.integrated, synth::kMusicLufs, 1.0) << name;
  }
}

TEST(SoundLevels, EveryEffectStandsWellAboveEveryTuneFullRangeAndOnAPhone) {
  // Any tune may still be playing when an effect sounds (music plays on into
  // the next scene), so each effect is measured against every tune: its
  // loudest 400 ms against the tune's level.
  for (const auto& [effect, e] : sounds()) {
    if (isTune(e)) continue;
    for (const auto& [tune, t] : sounds()) {
      if (!isTune(t)) continue;
      EXPECT_GE(e.full.maxMomentary - t.full.integrated, 6.0) << effect << " over " << tune;
      EXPECT_GE(e.phone.maxMomentary - t.phone.integrated, 6.0) << effect << " over " << tune << " on a phone";
    }
  }
}

TEST(SoundLevels, TheGamesOwnMeterAgreesWithTheStandardOne) {
  // The renderer sets levels with its own meter; it must read as libebur128 does.
  for (const auto& [name, m] : sounds()) {
    std::vector<float> x(m.sound.samples.size());
    std::transform(m.sound.samples.begin(), m.sound.samples.end(), x.begin(), [](std::int16_t v) { return v / 32768.0f; });
    for (bool phone : {false, true}) {
      const synth::Loudness own = synth::measureLoudness(x, phone);
      const Level standard = phone ? m.phone : m.full;
      if (isTune(m)) {
        EXPECT_NEAR(own.integrated, standard.integrated, 0.2) << name << (phone ? " phone" : "");
      }
      EXPECT_NEAR(own.maxMomentary, standard.maxMomentary, 0.3) << name << (phone ? " phone" : "");
    }
  }
}

TEST(SoundLevels, NoPeakReachesMinusOneDbSampleOrTrue) {
  for (const auto& [name, m] : sounds()) {
    EXPECT_LT(samplePeakDb(m.sound.samples), -1.0) << name;
    EXPECT_LT(truePeakDb(m.sound.samples), -1.0) << name;
    if (!isTune(m)) continue;
    for (const auto& [offset, loop] : loopsOf(m)) {
      EXPECT_LT(samplePeakDb(loop), -1.0) << name << " looping from " << offset << " ms";
      EXPECT_LT(truePeakDb(loop), -1.0) << name << " looping from " << offset << " ms";
    }
  }
}

TEST(SoundLevels, TheLimiterTurnsPeaksDownWithoutFlatteningThem) {
  // A loud tone burst: after the limiter no true peak passes the ceiling, the
  // wave keeps its shape (no run of samples held at one level) and the quiet
  // part before it is untouched.
  std::vector<float> s(kSampleRate / 2, 0.0f);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float level = i < s.size() / 2 ? 0.1f : 1.6f;
    s[i] = level * static_cast<float>(std::sin(2 * 3.14159265358979 * 997.0 * static_cast<double>(i) / kSampleRate));
  }
  const std::vector<float> before = s;
  synth::limitTruePeak(s);
  const double ceiling = std::pow(10.0, synth::kCeilingDb / 20.0);
  for (float p : synth::truePeaks(s)) ASSERT_LE(p, ceiling * 1.001);
  for (std::size_t i = 0; i < s.size() / 2 - kSampleRate / 400; ++i) ASSERT_EQ(s[i], before[i]) << i;
  int flat = 0, longestFlat = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    flat = std::fabs(s[i] - s[i - 1]) < 1e-6f && std::fabs(s[i]) > 0.1f ? flat + 1 : 0;
    longestFlat = std::max(longestFlat, flat);
  }
  EXPECT_LT(longestFlat, 2);
}

bool has(const std::vector<int>& offsets, int ms) { return std::find(offsets.begin(), offsets.end(), ms) != offsets.end(); }

TEST(SoundLoops, TheOffsetsMeasuredAreTheOnesTheGamesTablesAskFor) {
  // The round starts every stage's and fight's tune 1000 ms in; the country
  // pages start theirs from the beginning.
  for (const auto& m : kStageMembers) EXPECT_TRUE(has(gameOffsetsMs(m.backgroundSound.view()), 1000)) << m.scene;
  for (const auto& b : kBossMembers) EXPECT_TRUE(has(gameOffsetsMs(b.music.view()), 1000)) << b.music.view();
  for (const auto& c : kCountries) EXPECT_TRUE(has(gameOffsetsMs(c.music.view()), 0)) << c.id;
  // Effects always start from their beginning.
  for (const synth::SoundDef& def : synth::soundTable()) {
    if (def.kind == synth::SoundKind::Effect) {
      EXPECT_EQ(gameOffsetsMs(def.name), std::vector<int>{0}) << def.name;
    }
  }
}

TEST(SoundLoops, EachLoopIsWholeBarsStartingWhereTheGameStartsIt) {
  for (const auto& [name, m] : sounds()) {
    if (!isTune(m)) continue;
    const synth::SoundDef& def = *m.def;
    const double barFrames = def.barSteps * 15.0 / def.bpm * kSampleRate;
    const std::vector<int> offsets = gameOffsetsMs(name);
    // The intro is exactly as long as the first offset, so the loop begins on a bar line.
    EXPECT_EQ(synth::loopStartFrame(def), static_cast<std::size_t>(offsets.front()) * kSampleRate / 1000) << name;
    for (const auto& [offset, loop] : loopsOf(m)) {
      const double bars = static_cast<double>(loop.size()) / barFrames;
      EXPECT_NEAR(bars, std::round(bars), 1.0 / barFrames) << name << " from " << offset << " ms: " << bars << " bars";
    }
  }
}

TEST(SoundLoops, EverySeamIsContinuous) {
  for (const auto& [name, m] : sounds()) {
    if (!isTune(m)) continue;
    for (const auto& [offset, loop] : loopsOf(m)) {
      EXPECT_LE(longestHoleAtSeamMs(loop), 2.0) << name << " from " << offset << " ms";
      // The ringing of the last bar goes on into the first: no jump at the seam
      // bigger than the tune's own steps from sample to sample.
      int biggest = 0;
      for (std::size_t i = 1; i < loop.size(); ++i) biggest = std::max(biggest, std::abs(loop[i] - loop[i - 1]));
      EXPECT_LE(std::abs(loop.front() - loop.back()), biggest) << name << " from " << offset << " ms";
    }
  }
}

TEST(SoundLoops, NothingRingsWhereTheGameStartsALoopPartWay) {
  // A loop started at a bar line other than the loop's own start repeats
  // without the notes before that line: if any still rang there, each seam
  // would cut them off mid-wave.
  for (const auto& [name, m] : sounds()) {
    if (!isTune(m)) continue;
    const synth::SoundDef& def = *m.def;
    for (int offset : gameOffsetsMs(name)) {
      const auto frame = static_cast<std::size_t>(offset) * kSampleRate / 1000;
      if (frame == synth::loopStartFrame(def)) continue;  // the tail is folded in there
      int step = def.introSteps;
      while (synth::frameAt(def, step) < frame) ++step;
      ASSERT_EQ(synth::frameAt(def, step), frame) << name << " from " << offset << " ms: not on a step";
      EXPECT_LE(ringingIntoLsb(def, step - def.introSteps), 8) << name << " from " << offset << " ms";
    }
  }
}

TEST(SoundLoops, HolesAtASeamAreFound) {
  // The measure itself: a steady tone cut for 5 ms at the seam is a hole; unbroken, none.
  std::vector<std::int16_t> tone(kSampleRate / 2);
  for (std::size_t i = 0; i < tone.size(); ++i) {
    tone[i] = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265358979 * 441.0 * static_cast<double>(i) / kSampleRate));
  }
  EXPECT_EQ(longestHoleAtSeamMs(tone), 0.0);
  std::fill(tone.end() - kSampleRate / 400, tone.end(), 0);
  std::fill(tone.begin(), tone.begin() + kSampleRate / 400, 0);
  EXPECT_GE(longestHoleAtSeamMs(tone), 4.5);
}

TEST(SoundMonotony, NoBlockOfBarsRepeatsMoreThanFourTimesInARow) {
  for (const auto& [name, m] : sounds()) {
    if (!isTune(m)) continue;
    EXPECT_LE(longestRepeat(*m.def), 4) << name;
  }
}

std::set<const synth::Patch*> melodicPatches(std::string_view tune) {
  std::set<const synth::Patch*> out;
  for (const synth::Layer& l : synth::findSound(tune)->layers) {
    if (l.patch->pitched) out.insert(l.patch);
  }
  return out;
}

TEST(SoundMonotony, EachBossHasItsOwnTimbre) {
  const std::vector<std::string_view> bosses = {"boss1_bgsound", "boss2_bgsound", "boss3_bgsound"};
  for (std::size_t a = 0; a < bosses.size(); ++a) {
    for (std::size_t b = a + 1; b < bosses.size(); ++b) {
      EXPECT_NE(melodicPatches(bosses[a]), melodicPatches(bosses[b])) << bosses[a] << " and " << bosses[b];
    }
  }
}

// How alike the boss tunes' colours may be at most: their long-term spectra
// correlated 0.93 to 0.99 when they shared their bass and cymbals and all
// but one instrument's kind of sound.
constexpr double kBossColourLikeness = 0.8;

TEST(SoundMonotony, EachBossTuneHasAColourOfItsOwn) {
  // Their instruments, not only their notes: the long-term spectra of the
  // three boss tunes' loops (the shape of their colour) stay well apart.
  std::vector<std::string> bosses;
  for (const auto& b : kBossMembers) bosses.emplace_back(b.music.view());
  ASSERT_EQ(bosses.size(), 3u);
  auto loop = [](const std::string& name) {
    const Measured& m = sounds().at(name);
    return std::span<const std::int16_t>(m.sound.samples).subspan(synth::loopStartFrame(*m.def));
  };
  for (std::size_t a = 0; a < bosses.size(); ++a) {
    for (std::size_t b = a + 1; b < bosses.size(); ++b) {
      const double r = spectrumCorrelation(loop(bosses[a]), loop(bosses[b]));
      EXPECT_LE(r, kBossColourLikeness) << bosses[a] << " and " << bosses[b] << " sound alike";
    }
  }
}

TEST(SoundMonotony, ColoursAreCompared) {
  // The measure itself: a sound is the colour of itself at any level; a
  // low hum and a hiss are not alike.
  std::vector<std::int16_t> hum(kSampleRate), quietHum(kSampleRate), hiss(kSampleRate);
  std::uint32_t seed = 1;
  for (std::size_t i = 0; i < hum.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    seed = seed * 1664525u + 1013904223u;
    hiss[i] = static_cast<std::int16_t>(static_cast<int>(seed >> 20) - 2048);
    // A breath of the hiss under the hum, so no band is empty.
    hum[i] = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265358979 * 150 * t) +
                                       2000 * std::sin(2 * 3.14159265358979 * 450 * t) + hiss[i] / 20);
    quietHum[i] = static_cast<std::int16_t>(hum[i] / 4);
  }
  EXPECT_NEAR(spectrumCorrelation(hum, quietHum), 1.0, 1e-2);
  EXPECT_LT(spectrumCorrelation(hum, hiss), 0.5);
}

TEST(SoundLoops, RingingIntoABarLineIsFound) {
  // The measure itself: a chord held across the bar line rings into it; one
  // that has died away before it does not.
  static constexpr synth::Layer kHeld[] = {{&synth::patches::kStrings, "c4+e4+g4:24 r:8"}};
  static constexpr synth::Layer kShort[] = {{&synth::patches::kStrings, "c4+e4+g4:8 r:24"}};
  const synth::SoundDef held{"held", synth::SoundKind::Music, 120, 32, kHeld};
  const synth::SoundDef shortChord{"short", synth::SoundKind::Music, 120, 32, kShort};
  EXPECT_GT(ringingIntoLsb(held, 16), 1000);
  EXPECT_LE(ringingIntoLsb(shortChord, 16), 1);
}

// A sound's energy in octave bands from 75 Hz up, in dB of the whole.
std::vector<double> bandProfile(const std::vector<std::int16_t>& s) {
  std::vector<double> profile;
  double total = 0;
  for (std::int16_t v : s) total += static_cast<double>(v) * v;
  for (double low = 75; low < 10000; low *= 2) {
    synth::Biquad hp = synth::Biquad::highPass(low, kSampleRate), lp = synth::Biquad::lowPass(low * 2, kSampleRate);
    double e = 0;
    for (std::int16_t v : s) {
      const double y = lp.run(hp.run(v));
      e += y * y;
    }
    profile.push_back(10 * std::log10(std::max(e, 1e-9) / total));
  }
  return profile;
}

double midShare(const std::vector<std::int16_t>& s) {
  synth::Biquad hp = synth::Biquad::highPass(300, kSampleRate), lp = synth::Biquad::lowPass(2400, kSampleRate);
  double mid = 0, total = 0;
  for (std::int16_t v : s) {
    const double y = lp.run(hp.run(v));
    mid += y * y;
    total += static_cast<double>(v) * v;
  }
  return mid / total;
}

// How much of a sound's energy comes in its first 100 ms: a knock near all, a held buzz a fraction.
double earlyShare(const std::vector<std::int16_t>& s) {
  double early = 0, total = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double e = static_cast<double>(s[i]) * s[i];
    total += e;
    if (i < kSampleRate / 10) early += e;
  }
  return early / total;
}

TEST(SoundEffects, HitAndBombHaveAMidRangeBodyAndNoTwoOfHitBombBuzzerAlike) {
  const std::vector<std::string> names = {"punch", "bomb_explode", "buzzer"};
  for (const char* n : {"punch", "bomb_explode"}) {
    EXPECT_GE(midShare(sounds().at(n).sound.samples), 0.4) << n << ": a phone would play next to nothing of it";
  }
  for (std::size_t a = 0; a < names.size(); ++a) {
    for (std::size_t b = a + 1; b < names.size(); ++b) {
      const auto pa = bandProfile(sounds().at(names[a]).sound.samples);
      const auto pb = bandProfile(sounds().at(names[b]).sound.samples);
      double d = 0;
      for (std::size_t i = 0; i < pa.size(); ++i) d += (pa[i] - pb[i]) * (pa[i] - pb[i]);
      const double lengths = std::fabs(std::log2(static_cast<double>(sounds().at(names[a]).sound.samples.size()) /
                                                 static_cast<double>(sounds().at(names[b]).sound.samples.size())));
      const double shape = std::fabs(earlyShare(sounds().at(names[a]).sound.samples) -
                                     earlyShare(sounds().at(names[b]).sound.samples));
      // Apart in colour (4 dB across the octaves), in length (twice) or in shape.
      EXPECT_TRUE(std::sqrt(d / static_cast<double>(pa.size())) >= 4.0 || lengths >= 1.0 || shape >= 0.25)
          << names[a] << " and " << names[b] << " sound alike";
    }
  }
}

TEST(SoundMonotony, RepeatsAreCounted) {
  // The measure itself, on tunes made for it: a loop that is one bar said
  // eight times repeats for ever; one with a change every fourth bar, four times.
  static constexpr synth::Layer kSame[] = {{&synth::patches::kLead, "c4:4 e4:4 g4:4 c5:4"}};
  static constexpr synth::Layer kVaried[] = {{&synth::patches::kLead, "[c4:4 e4:4 g4:4 c5:4]3 d4:16 | [c4:4 e4:4 g4:4 c5:4]3 e4:16"}};
  const synth::SoundDef same{"same", synth::SoundKind::Music, 120, 128, kSame};
  const synth::SoundDef varied{"varied", synth::SoundKind::Music, 120, 128, kVaried};
  EXPECT_EQ(longestRepeat(same), std::numeric_limits<int>::max());
  EXPECT_EQ(longestRepeat(varied), 3);
}

}  // namespace
}  // namespace vh::sounds
