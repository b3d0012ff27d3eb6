#pragma once

#include <span>

namespace vh::synth {

// Loudness as a listener hears it (ITU-R BS.1770: K-weighted, in LUFS), for
// setting each sound's level when it is rendered. The game cannot link the
// measuring library the tests use, so it carries this small meter of its own;
// the tests check its results against that library.
struct Loudness {
  double integrated;    // gated over the whole sound: a tune's level
  double maxMomentary;  // the loudest 400 ms: an effect's level
};

// A phone's speaker plays next to nothing below about 300 Hz; `phone`
// measures through a high-pass there.
inline constexpr double kPhoneHighPassHz = 300;

Loudness measureLoudness(std::span<const float> samples, bool phone = false);

}  // namespace vh::synth
