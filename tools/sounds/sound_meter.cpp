/*
 * Turns rendered 16-bit mono samples into the figures a listener would notice: loudness, peaks,
 * energy a phone loses, gaps where a loop joins, repetition and tone colour. The measuring
 * functions each start from fresh local state, so they can be called in any order. figures runs
 * most of them over a list of sounds and fills one row per sound, and reportTable prints those
 * rows as a Markdown table. colourTable is a separate path: it compares loops by their long-term
 * spectra, through longTermSpectrum and spectrumCorrelation. ringingIntoLsb also stands apart,
 * rendering a definition itself instead of taking samples.
 */
#include "tools/sounds/sound_meter.hpp"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <stdexcept>

#include "platform/sound/biquad.hpp"
#include "platform/sound/loudness.hpp"
#include "platform/sound/note_sequence.hpp"

namespace vh::sounds {

namespace {

using State = std::unique_ptr<ebur128_state, void (*)(ebur128_state*)>;

// The mode fixes which figures libebur128 gathers, so it must cover each query made on the state
// later. Throws instead of returning an empty state, so callers don't check for null.
State meter(int mode) {
  ebur128_state* st = ebur128_init(1, synth::kSampleRate, mode);
  if (st == nullptr) throw std::runtime_error("libebur128 could not start");
  // ebur128_destroy wants the address of the pointer, which unique_ptr doesn't pass, hence the
  // lambda round it.
  return State(st, [](ebur128_state* s) { ebur128_destroy(&s); });
}

// Amplitude ratio to decibels: 0.5 gives about -6.0. Zero gives minus infinity, which std::max
// still orders correctly.
double db(double linear) { return linear > 0 ? 20 * std::log10(linear) : -std::numeric_limits<double>::infinity(); }

}  // namespace

// Feeds the sound in 10 ms hops and asks after each for the loudness of the last 400 ms, keeping
// the highest. A sound shorter than that window shares it with silence: 100 ms of steady tone
// reads about 6 LU lower than the same tone held for 400 ms. With phone set, a high-pass filter
// comes first, and it also runs over the added silence so that its own ringing is counted.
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
  // The integrated figure is gated, so the fully silent blocks added at the end don't pull it
  // down.
  double integrated = 0;
  ebur128_loudness_global(st.get(), &integrated);
  return {.integrated = integrated, .maxMomentary = loudest};
}

// The largest single sample against full scale: 16384 of 32768 gives about -6.0 dB. Silence or an
// empty span gives minus infinity.
double samplePeakDb(std::span<const std::int16_t> samples) {
  State st = meter(EBUR128_MODE_SAMPLE_PEAK);
  ebur128_add_frames_short(st.get(), samples.data(), samples.size());
  double p = 0;
  ebur128_sample_peak(st.get(), 0, &p);
  return db(p);
}

// Estimates the wave between the samples by oversampling, so the result can lie above samplePeakDb
// and even above 0 dB.
double truePeakDb(std::span<const std::int16_t> samples) {
  State st = meter(EBUR128_MODE_TRUE_PEAK);
  ebur128_add_frames_short(st.get(), samples.data(), samples.size());
  double p = 0;
  ebur128_true_peak(st.get(), 0, &p);
  return db(p);
}

// Compares energy before and after the high-pass filter: if 30 of 100 units get through, the share
// lost is 0.7. The samples need no scaling because the unit cancels in the ratio. The clamp keeps
// the share from going negative, and silence gives 0.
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
  // A shorter loop can't supply two separate sides, so it counts as having no hole.
  if (loop.size() < 2 * kSide) return 0;
  std::vector<double> seam;
  for (std::size_t i = loop.size() - kSide; i < loop.size(); ++i) seam.push_back(loop[i] / 32768.0);
  for (std::size_t i = 0; i < kSide; ++i) seam.push_back(loop[i] / 32768.0);
  // seam holds the loop's end followed by its start, in the order they are heard at the join. The
  // threshold below is a tenth, or 20 dB under, the quieter of the two outer 12.5 ms stretches:
  // levels of 0.2 and 0.5 give 0.02. If one stretch is digitally silent the threshold is 0, and no
  // window can fall below it.
  auto rms = [&seam](std::size_t from, std::size_t n) {
    double s = 0;
    for (std::size_t i = from; i < from + n; ++i) s += seam[i] * seam[i];
    return std::sqrt(s / static_cast<double>(n));
  };
  // A hole is a dip under the music on both sides of it, not a quiet end
  // before a loud downbeat.
  const double floor = 0.1 * std::min(rms(0, kSide / 2), rms(seam.size() - kSide / 2, kSide / 2));
  // Counts consecutive 0.5 ms windows under the threshold; a louder window resets the run. A
  // longest run of 3 gives 1.5 ms.
  int run = 0, longest = 0;
  for (std::size_t at = 0; at + kWindow <= seam.size(); at += kWindow) {
    run = rms(at, kWindow) < floor ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest * 0.5;
}

// Finds how loud the notes before a step still sound once that step is reached, in units of one
// 16-bit step. It renders the loop cut off at the step, looks only at what comes after the cut,
// and scales that to the level of the finished tune.
int ringingIntoLsb(const synth::SoundDef& def, int step) {
  // The loop's notes before the step alone, the tune's loop cut there.
  synth::SoundDef before = def;
  // The intro goes so that the cut loop starts at frame 0; the peak search below adds no intro
  // offset to frameAt.
  before.intro = {};
  before.introSteps = 0;
  before.lengthSteps = step;
  const std::vector<float> ringing = synth::renderRaw(before);
  // The tune's level: its samples against the same loop unlevelled.
  const std::vector<float> raw = synth::renderRaw(def);
  const std::vector<std::int16_t> levelled = synth::render(def);
  // Both sums run over the loop alone, without the intro. raw is indexed up to levelled.size(), so
  // renderRaw must return at least as many samples as render.
  const std::size_t from = synth::loopStartFrame(def), to = levelled.size();
  double rawSum = 0, levelledSum = 0;
  for (std::size_t i = from; i < to; ++i) {
    rawSum += static_cast<double>(raw[i]) * raw[i];
    levelledSum += static_cast<double>(levelled[i]) * levelled[i];
  }
  // The ratio of the two RMS levels, which also carries the change from float to 16-bit units.
  // Sums of 4 and 400000000 give a gain of 10000, so a raw peak of 0.0003 comes out as 3.
  const double gain = rawSum > 0 ? std::sqrt(levelledSum / rawSum) : 0;
  double peak = 0;
  for (std::size_t i = synth::frameAt(def, step); i < ringing.size(); ++i) peak = std::max(peak, std::fabs(ringing[i] * gain));
  return static_cast<int>(std::lround(peak));
}

namespace {

// In place, radix 2; the size a power of two.
void fft(std::vector<std::complex<double>>& x) {
  const std::size_t n = x.size();
  // Puts the input in bit-reversed order, with j counting in reverse binary beside i: for 8
  // values, i = 1, 2, 3 gives j = 4, 2, 6. Swapping only when i < j moves each pair once;
  // otherwise the second visit would undo the first.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  // Joins transforms of half the length into ones of length len, doubling up to n. The result
  // isn't divided by n.
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1;
      for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
        const std::complex<double> u = x[i + k], v = x[i + k + len / 2] * wk;
        x[i + k] = u + v;
        x[i + k + len / 2] = u - v;
      }
    }
  }
}

}  // namespace

// Adds up the power of Hann-windowed blocks that overlap by half, then sums it into 20 bands in
// dB. The power is not averaged, so a longer sound reads higher in all bands alike, which
// spectrumCorrelation cancels. A last stretch too short for a block is left out, and a sound under
// 4096 samples gives flat bands.
std::vector<double> longTermSpectrum(std::span<const std::int16_t> samples) {
  constexpr std::size_t kSize = 4096;
  std::vector<double> power(kSize / 2 + 1, 0.0), window(kSize);
  for (std::size_t i = 0; i < kSize; ++i) window[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / kSize);
  std::vector<std::complex<double>> x(kSize);
  for (std::size_t at = 0; at + kSize <= samples.size(); at += kSize / 2) {
    for (std::size_t i = 0; i < kSize; ++i) x[i] = samples[at + i] / 32768.0 * window[i];
    fft(x);
    for (std::size_t k = 0; k < power.size(); ++k) power[k] += std::norm(x[k]);
  }
  std::vector<double> bands;
  const double binHz = static_cast<double>(synth::kSampleRate) / kSize;
  for (int band = -9; band <= 10; ++band) {  // third octaves round 1 kHz, 125 Hz to 10 kHz
    const double centre = 1000 * std::pow(2.0, band / 3.0);
    // Edges lie a sixth of an octave either side of the centre, so neighbours meet: the 125 Hz
    // band runs from about 111 to 140 Hz. The half-open test keeps a bin on an edge from counting
    // twice.
    const double low = centre * std::pow(2.0, -1.0 / 6), high = centre * std::pow(2.0, 1.0 / 6);
    double e = 0;
    for (std::size_t k = 0; k < power.size(); ++k) {
      const double hz = static_cast<double>(k) * binHz;
      if (hz >= low && hz < high) e += power[k];
    }
    // The lower limit makes an empty band -120 dB. Minus infinity here would turn the correlation
    // into NaN.
    bands.push_back(10 * std::log10(std::max(e, 1e-12)));
  }
  return bands;
}

// Pearson correlation of the band levels, from -1 to 1. Taking off each mean removes overall
// loudness: doubling the amplitude adds about 6 dB to each band and leaves the result alone, so
// only the shape counts. Flat bands have no shape to compare and give 1.0 instead of a division by
// zero.
double spectrumCorrelation(std::span<const std::int16_t> a, std::span<const std::int16_t> b) {
  const std::vector<double> x = longTermSpectrum(a), y = longTermSpectrum(b);
  const auto n = static_cast<double>(x.size());
  double mx = 0, my = 0;
  for (std::size_t i = 0; i < x.size(); ++i) mx += x[i] / n, my += y[i] / n;
  double sxy = 0, sxx = 0, syy = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sxy += (x[i] - mx) * (y[i] - my);
    sxx += (x[i] - mx) * (x[i] - mx);
    syy += (y[i] - my) * (y[i] - my);
  }
  return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 1.0;
}

// Finds the most times in a row that a block of bars is heard, counting round the loop's end. Bars
// A B A A give 3, because the last two run on into the first. The step count must be a whole
// number of bars, or a note in the remainder would index past the end of bar.
int longestRepeat(const synth::SoundDef& def) {
  const int bars = def.lengthSteps / def.barSteps;
  if (bars <= 0) return 0;
  // Every bar as the notes it starts, all layers together.
  using Note = std::tuple<std::size_t, int, int, float, float>;
  std::vector<std::vector<Note>> bar(static_cast<std::size_t>(bars));
  for (std::size_t l = 0; l < def.layers.size(); ++l) {
    const synth::NoteSequence seq = synth::parseNotes(def.layers[l].notes);
    // A layer shorter than the loop starts again until the loop is full: 16 steps in a loop of 64
    // start at 0, 16, 32 and 48. The max keeps the loop advancing when a layer's length is 0.
    // Notes of a last pass that fall beyond the loop's end are dropped.
    for (int base = 0; base < def.lengthSteps; base += std::max(1, seq.length)) {
      for (const synth::NoteEvent& e : seq.notes) {
        const int step = base + e.step;
        if (step >= def.lengthSteps) continue;
        bar[static_cast<std::size_t>(step / def.barSteps)].emplace_back(l, step % def.barSteps, e.length, e.pitch,
                                                                         e.velocity);
      }
    }
  }
  // Sorting makes bars with the same notes compare equal whatever order the notes were written in.
  for (auto& b : bar) std::sort(b.begin(), b.end());
  auto same = [&](int a, int b, int k) {  // the k bars from a and from b, round the loop
    for (int i = 0; i < k; ++i) {
      if (bar[static_cast<std::size_t>((a + i) % bars)] != bar[static_cast<std::size_t>((b + i) % bars)]) return false;
    }
    return true;
  };
  int longest = 1;
  for (int k = 1; k <= bars / 2; ++k) {
    // Comparing the loop with itself shifted by k bars shows whether it is one k-bar block
    // throughout. The largest int marks that case, and reportTable prints it as "for ever".
    if (bars % k == 0 && same(0, k, bars - k)) return std::numeric_limits<int>::max();  // one block for ever
    for (int from = 0; from < bars; ++from) {
      int run = 1;
      while (run * k < 2 * bars && same(from, from + run * k, k)) ++run;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

// A tune with several offsets can be cut into a loop at several places, so figures checks the seam
// for each one. A tune not listed is taken to start at its beginning.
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

// Works in two passes, since an effect's margin needs the loudest tune and that is known only
// after all sounds are measured. Each name must be found in the sound table, because the result of
// findSound is dereferenced unchecked.
std::vector<Figures> figures(const std::vector<synth::RenderedSound>& sounds) {
  std::vector<Figures> rows;
  double loudestTune = -1e9, loudestPhoneTune = -1e9;
  for (const synth::RenderedSound& s : sounds) {
    const bool music = s.kind == synth::SoundKind::Music;
    const synth::SoundDef& def = *synth::findSound(s.name);
    Figures f{.name = std::string(s.name), .music = music};
    const Level full = measure(s.samples, false), phone = measure(s.samples, true);
    // Tunes are judged by loudness over their whole length, effects by their loudest 400 ms.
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
        // Multiplies before dividing, so the whole-number division loses less than one frame.
        const auto from = static_cast<std::size_t>(offset) * synth::kSampleRate / 1000;
        const std::vector<std::int16_t> loop = synth::loopFrom(def, r, from);
        char bars[32];
        std::snprintf(bars, sizeof bars, "%s%.3f", f.loopBars.empty() ? "" : " / ",
                      static_cast<double>(loop.size()) / static_cast<double>(synth::frameAt(def, def.barSteps)));
        // One length in bars per offset, joined by " / ". A figure such as 8.000 means the loop is
        // a whole number of bars; the hole and the peaks keep only the worst case over the
        // offsets.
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
    // An effect at -12 LUFS against a loudest tune at -18 gives +6. The phone margin has its own
    // reference, which may be a different tune.
    f.marginLu = f.lufs - loudestTune;
    f.phoneMarginLu = f.phoneLufs - loudestPhoneTune;
  }
  return rows;
}

// Both row formats must keep the header's twelve columns: tunes leave the two margins blank,
// effects the last three.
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

// Compares loops only, skipping each intro. The spans from loopOf point into sounds and own
// nothing; a name not found gives an empty one.
std::string colourTable(const std::vector<synth::RenderedSound>& sounds, std::span<const std::string_view> names) {
  auto loopOf = [&sounds](std::string_view name) {
    for (const synth::RenderedSound& s : sounds) {
      if (s.name == name) return std::span<const std::int16_t>(s.samples).subspan(synth::loopStartFrame(*synth::findSound(name)));
    }
    return std::span<const std::int16_t>();
  };
  std::string out = "| colour alike |";
  for (std::string_view n : names) out.append(" ").append(n).append(" |");
  out += " likest other tune |\n|---|";
  // Runs once more than there are names, for the "likest other tune" column.
  for (std::size_t i = 0; i <= names.size(); ++i) out += "---|";
  out += "\n";
  char cell[96];
  for (std::string_view a : names) {
    out.append("| ").append(a).append(" |");
    for (std::string_view b : names) {
      // A tune against itself would always be 1, so the diagonal stays blank; the spare argument
      // is then ignored by the format.
      std::snprintf(cell, sizeof cell, a == b ? " |" : " %.2f |", a == b ? 0.0 : spectrumCorrelation(loopOf(a), loopOf(b)));
      out += cell;
    }
    double likest = -1;
    std::string_view which;
    for (const synth::RenderedSound& s : sounds) {
      // Looks only at tunes outside names, since those inside already have a column.
      if (s.kind != synth::SoundKind::Music || std::find(names.begin(), names.end(), s.name) != names.end()) continue;
      const double r = spectrumCorrelation(loopOf(a), loopOf(s.name));
      if (r > likest) likest = r, which = s.name;
    }
    std::snprintf(cell, sizeof cell, " %.*s %.2f |\n", static_cast<int>(which.size()), which.data(), likest);
    out += cell;
  }
  return out;
}

}  // namespace vh::sounds
