#pragma once

#include <cmath>
#include <numbers>

namespace vh::synth {

// A second-order filter section (the Audio EQ Cookbook's designs), run in
// transposed direct form II with double state so long tunes stay exact.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double z1 = 0, z2 = 0;

  double run(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }

  // Butterworth at q = 1/sqrt(2).
  static Biquad highPass(double hz, double rate, double q = std::numbers::sqrt2 / 2) {
    const double w = 2 * std::numbers::pi * hz / rate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    return {.b0 = (1 + c) / 2 / a0, .b1 = -(1 + c) / a0, .b2 = (1 + c) / 2 / a0, .a1 = -2 * c / a0,
            .a2 = (1 - alpha) / a0};
  }

  static Biquad lowPass(double hz, double rate, double q = std::numbers::sqrt2 / 2) {
    const double w = 2 * std::numbers::pi * hz / rate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    return {.b0 = (1 - c) / 2 / a0, .b1 = (1 - c) / a0, .b2 = (1 - c) / 2 / a0, .a1 = -2 * c / a0,
            .a2 = (1 - alpha) / a0};
  }
};

}  // namespace vh::synth
