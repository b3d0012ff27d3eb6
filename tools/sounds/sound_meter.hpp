#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/sound/render.hpp"

// What a player hears of the rendered sounds, measured with libebur128
// (ITU-R BS.1770), full range and through the phone's high-pass: the figures
// `vardelhold-sounds --report` prints and the sound tests check.
namespace vh::sounds {

struct Level {
  double integrated;    // LUFS, gated over the whole
  double maxMomentary;  // LUFS, the loudest 400 ms
};

// A sound's level, full range or through a 300 Hz high-pass (an RBJ cookbook
// biquad: libebur128 has no filter of its own to offer).
Level measure(std::span<const std::int16_t> samples, bool phone);
// Sample peak and true peak (libebur128's four-times oversampling), dBFS.
double samplePeakDb(std::span<const std::int16_t> samples);
double truePeakDb(std::span<const std::int16_t> samples);

// The part of a sound's energy below 300 Hz, which a phone does not play.
double shareBelowPhone(std::span<const std::int16_t> samples);

// The longest stretch, in ms, around the seam of a loop played twice over in
// which the level drops 20 dB under that of the music on both sides (12.5 to
// 25 ms before the seam and after it).
double longestHoleAtSeamMs(std::span<const std::int16_t> loop);

// What still rings, `step` steps into a tune's loop, of the notes the loop
// starts before that step, at the tune's level (LSB, its peak). A loop the
// game starts there repeats without those notes, so whatever of them rings
// there is cut off at every seam; at the loop's own start it is the tail,
// folded in.
int ringingIntoLsb(const synth::SoundDef& def, int step);

// A sound's long-term spectrum: its power averaged over the whole (Hann
// windows of 4096 samples, half overlapping) in third-octave bands from
// 125 Hz to 10 kHz, in dB. Below 125 Hz every tune is the same high-pass
// (Patch::lowCutHz), which says nothing of its colour.
std::vector<double> longTermSpectrum(std::span<const std::int16_t> samples);
// How alike two sounds' colours are: the correlation of their long-term
// spectra across the bands (1: the same shape).
double spectrumCorrelation(std::span<const std::int16_t> a, std::span<const std::int16_t> b);

// The most times in a row any block of whole bars repeats in a tune as it
// loops (a loop that is one block said twice repeats it for ever: a large number).
int longestRepeat(const synth::SoundDef& def);

// The offsets the game starts each tune at (the scenes and round in
// screens/, stages/, bosses/ and play/round.cpp).
std::vector<int> gameOffsetsMs(std::string_view tune);

struct Figures {
  std::string name;
  bool music;
  double lufs, phoneLufs;  // music: integrated; effect: loudest 400 ms
  double samplePeak, truePeak;
  double belowPhone;  // share of the energy under 300 Hz
  double marginLu = 0, phoneMarginLu = 0;  // effects: over the loudest tune (any may be playing)
  std::string loopBars;                    // music: the loop's length in bars, from each offset
  double holeMs = 0;                       // music: the longest hole at any of its seams
  int repeats = 0;                         // music: the most repeats of one block in a row
};

std::vector<Figures> figures(const std::vector<synth::RenderedSound>& sounds);
std::string reportTable(const std::vector<Figures>& rows);
// How alike in colour the tunes named are to each other and to the likest
// other tune: the correlation of their loops' long-term spectra, a table.
std::string colourTable(const std::vector<synth::RenderedSound>& sounds, std::span<const std::string_view> names);

}  // namespace vh::sounds
