#include "tools/sounds/sound_meter.hpp"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>

#include "platform/synth/biquad.hpp"
#include "platform/synth/loudness.hpp"
#include "platform/synth/note_sequence.hpp"

namespace vh::sounds {

namespace {

using State = std::unique_ptr<ebur128_state, void (*)(ebur128_state*)>;

State meter(int mode) {
  ebur128_state* st = ebur128_init(1, synth::kSampleRate, mode);
  if (st == nullptr) throw std::runtime_error("libebur128 could not start");
  return State(st, [](ebur128_state* s) { ebur128_destroy(&s); });
}

double db(double linear) { return linear > 0 ? 20 * std::log10(linear) : -std::numeric_limits<double>::infinity(); }

}  // namespace

Level measure(std::span<const std::int16_t> samples, bool phone) {
  std::vector<double> x(samples.size() + synth::kSampleRate / 2, 0.0);  // then silence, for the last 400 ms
  synth::Biquad hp = synth::Biquad::highPass(synth::kPhoneHighPassHz, synth::kSampleRate);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double v = i < samples.size() ? samples[i] / 32768.0 : 0.0;
    x[i] = phone ? hp.run(v) : v;
  }
  State st = meter(EBUR128_MODE_M | EBUR128_MODE_I);
  constexpr std::size_t kHop = synth::kSampleRate / 100;
  double loudest = -std::numeric_limits<double>::infinity();
  for (std::size_t at = 0; at < x.size(); at += kHop) {
    const std::size_t n = std::min(kHop, x.size() - at);
    ebur128_add_frames_double(st.get(), x.data() + at, n);
    double m = 0;
    if (ebur128_loudness_momentary(st.get(), &m) == EBUR128_SUCCESS) loudest = std::max(loudest, m);
  }
  double integrated = 0;
  ebur128_loudness_global(st.get(), &integrated);
  return {.integrated = integrated, .maxMomentary = loudest};
}

double samplePeakDb(std::span<const std::int16_t> samples) {
  State st = meter(EBUR128_MODE_SAMPLE_PEAK);
  ebur128_add_frames_short(st.get(), samples.data(), samples.size());
  double p = 0;
  ebur128_sample_peak(st.get(), 0, &p);
  return db(p);
}

double truePeakDb(std::span<const std::int16_t> samples) {
  State st = meter(EBUR128_MODE_TRUE_PEAK);
  ebur128_add_frames_short(st.get(), samples.data(), samples.size());
  double p = 0;
  ebur128_true_peak(st.get(), 0, &p);
  return db(p);
}

double shareBelowPhone(std::span<const std::int16_t> samples) {
  synth::Biquad hp = synth::Biquad::highPass(synth::kPhoneHighPassHz, synth::kSampleRate);
  double above = 0, all = 0;
  for (std::int16_t v : samples) {
    const double y = hp.run(v);
    above += y * y;
    all += static_cast<double>(v) * v;
  }
  return all > 0 ? std::max(0.0, 1.0 - above / all) : 0.0;
}

double longestHoleAtSeamMs(std::span<const std::int16_t> loop) {
  constexpr std::size_t kSide = synth::kSampleRate / 40;    // 25 ms each side
  constexpr std::size_t kWindow = synth::kSampleRate / 2000;  // 0.5 ms
  if (loop.size() < 2 * kSide) return 0;
  std::vector<double> seam;
  for (std::size_t i = loop.size() - kSide; i < loop.size(); ++i) seam.push_back(loop[i] / 32768.0);
  for (std::size_t i = 0; i < kSide; ++i) seam.push_back(loop[i] / 32768.0);
  auto rms = [&seam](std::size_t from, std::size_t n) {
    double s = 0;
    for (std::size_t i = from; i < from + n; ++i) s += seam[i] * seam[i];
    return std::sqrt(s / static_cast<double>(n));
  };
  // A hole is a dip under the music on both sides of it, not a quiet end
  // before a loud downbeat.
  const double floor = 0.1 * std::min(rms(0, kSide / 2), rms(seam.size() - kSide / 2, kSide / 2));
  int run = 0, longest = 0;
  for (std::size_t at = 0; at + kWindow <= seam.size(); at += kWindow) {
    run = rms(at, kWindow) < floor ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest * 0.5;
}

int ringingIntoLsb(const synth::SoundDef& def, int step) {
  // The loop's notes before the step alone, the tune's loop cut there.
  synth::SoundDef before = def;
  before.intro = {};
  before.introSteps = 0;
  before.lengthSteps = step;
  const std::vector<float> ringing = synth::renderRaw(before);
  // The tune's level: its samples against the same loop unlevelled.
  const std::vector<float> raw = synth::renderRaw(def);
  const std::vector<std::int16_t> levelled = synth::render(def);
  const std::size_t from = synth::loopStartFrame(def), to = levelled.size();
  double rawSum = 0, levelledSum = 0;
  for (std::size_t i = from; i < to; ++i) {
    rawSum += static_cast<double>(raw[i]) * raw[i];
    levelledSum += static_cast<double>(levelled[i]) * levelled[i];
  }
  const double gain = rawSum > 0 ? std::sqrt(levelledSum / rawSum) : 0;
  double peak = 0;
  for (std::size_t i = synth::frameAt(def, step); i < ringing.size(); ++i) peak = std::max(peak, std::fabs(ringing[i] * gain));
  return static_cast<int>(std::lround(peak));
}

int longestRepeat(const synth::SoundDef& def) {
  const int bars = def.lengthSteps / def.barSteps;
  if (bars <= 0) return 0;
  // Every bar as the notes it starts, all layers together.
  using Note = std::tuple<std::size_t, int, int, float, float>;
  std::vector<std::vector<Note>> bar(static_cast<std::size_t>(bars));
  for (std::size_t l = 0; l < def.layers.size(); ++l) {
    const synth::NoteSequence seq = synth::parseNotes(def.layers[l].notes);
    for (int base = 0; base < def.lengthSteps; base += std::max(1, seq.length)) {
      for (const synth::NoteEvent& e : seq.notes) {
        const int step = base + e.step;
        if (step >= def.lengthSteps) continue;
        bar[static_cast<std::size_t>(step / def.barSteps)].emplace_back(l, step % def.barSteps, e.length, e.pitch,
                                                                         e.velocity);
      }
    }
  }
  for (auto& b : bar) std::sort(b.begin(), b.end());
  auto same = [&](int a, int b, int k) {  // the k bars from a and from b, round the loop
    for (int i = 0; i < k; ++i) {
      if (bar[static_cast<std::size_t>((a + i) % bars)] != bar[static_cast<std::size_t>((b + i) % bars)]) return false;
    }
    return true;
  };
  int longest = 1;
  for (int k = 1; k <= bars / 2; ++k) {
    if (bars % k == 0 && same(0, k, bars - k)) return std::numeric_limits<int>::max();  // one block for ever
    for (int from = 0; from < bars; ++from) {
      int run = 1;
      while (run * k < 2 * bars && same(from, from + run * k, k)) ++run;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

std::vector<int> gameOffsetsMs(std::string_view tune) {
  // The round starts a stage's or fight's tune 1000 ms in; the briefings
  // before the three fights start theirs 1000, 2000 and 3000 ms in; the
  // character and tutorial screens start theirs 1000 ms in.
  static const std::map<std::string_view, std::vector<int>> kOffsets = {
      {"hereitcomes", {1000}},   {"BG", {1000}},            {"excite_sfx", {1000}},
      {"handheld_sfx", {1000}},  {"boss1_bgsound", {1000}}, {"boss2_bgsound", {1000}},
      {"boss3_bgsound", {1000}}, {"boss_tutorial", {1000, 2000, 3000}},
  };
  const auto it = kOffsets.find(tune);
  return it == kOffsets.end() ? std::vector<int>{0} : it->second;
}

std::vector<Figures> figures(const std::vector<synth::RenderedSound>& sounds) {
  std::vector<Figures> rows;
  double loudestTune = -1e9, loudestPhoneTune = -1e9;
  for (const synth::RenderedSound& s : sounds) {
    const bool music = s.kind == synth::SoundKind::Music;
    const synth::SoundDef& def = *synth::findSound(s.name);
    Figures f{.name = std::string(s.name), .music = music};
    const Level full = measure(s.samples, false), phone = measure(s.samples, true);
    f.lufs = music ? full.integrated : full.maxMomentary;
    f.phoneLufs = music ? phone.integrated : phone.maxMomentary;
    f.samplePeak = samplePeakDb(s.samples);
    f.truePeak = truePeakDb(s.samples);
    f.belowPhone = shareBelowPhone(s.samples);
    if (music) {
      loudestTune = std::max(loudestTune, f.lufs);
      loudestPhoneTune = std::max(loudestPhoneTune, f.phoneLufs);
      const synth::Rendered r{s.samples, s.tail};
      for (int offset : gameOffsetsMs(s.name)) {
        const auto from = static_cast<std::size_t>(offset) * synth::kSampleRate / 1000;
        const std::vector<std::int16_t> loop = synth::loopFrom(def, r, from);
        char bars[32];
        std::snprintf(bars, sizeof bars, "%s%.3f", f.loopBars.empty() ? "" : " / ",
                      static_cast<double>(loop.size()) / static_cast<double>(synth::frameAt(def, def.barSteps)));
        f.loopBars += bars;
        f.holeMs = std::max(f.holeMs, longestHoleAtSeamMs(loop));
        f.samplePeak = std::max(f.samplePeak, samplePeakDb(loop));
        f.truePeak = std::max(f.truePeak, truePeakDb(loop));
      }
      f.repeats = longestRepeat(def);
    }
    rows.push_back(f);
  }
  for (Figures& f : rows) {
    if (f.music) continue;
    f.marginLu = f.lufs - loudestTune;
    f.phoneMarginLu = f.phoneLufs - loudestPhoneTune;
  }
  return rows;
}

std::string reportTable(const std::vector<Figures>& rows) {
  std::string out =
      "| sound | kind | LUFS | LUFS phone | over music LU | over music phone LU | sample peak dBFS | true peak dBTP |"
      " below 300 Hz | loop bars | seam hole ms | most repeats |\n|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  char line[512];
  for (const Figures& f : rows) {
    if (f.music) {
      std::snprintf(line, sizeof line, "| %s | tune | %.1f | %.1f | | | %.1f | %.1f | %.0f %% | %s | %.1f | %s |\n",
                    f.name.c_str(), f.lufs, f.phoneLufs, f.samplePeak, f.truePeak, 100 * f.belowPhone,
                    f.loopBars.c_str(), f.holeMs,
                    f.repeats == std::numeric_limits<int>::max() ? "for ever" : std::to_string(f.repeats).c_str());
    } else {
      std::snprintf(line, sizeof line, "| %s | effect | %.1f | %.1f | %+.1f | %+.1f | %.1f | %.1f | %.0f %% | | | |\n",
                    f.name.c_str(), f.lufs, f.phoneLufs, f.marginLu, f.phoneMarginLu, f.samplePeak, f.truePeak,
                    100 * f.belowPhone);
    }
    out += line;
  }
  return out;
}

}  // namespace vh::sounds
