#pragma once

#include <cstdint>

namespace vh {

// How a results caption (DrawHint::caption) is drawn, the same in every
// renderer: white lines on a navy panel just under the stamp's box, centred
// on it, fading with it.
struct CaptionLook {
  static constexpr double kGap = 10, kWidth = 520, kHeight = 86, kCorner = 14;
  static constexpr std::uint32_t kPanel = 0x1f2a44e6, kText = 0xffffffff;
  static constexpr int kTextSize = 26;
  static constexpr const char* kFont = "Quicksand";

  struct Box {
    double x, y, w, h;
  };
  // The panel for a stamp whose box is this.
  static constexpr Box under(double left, double top, double w, double h) {
    return {left + (w - kWidth) / 2, top + h + kGap, kWidth, kHeight};
  }
};

}  // namespace vh
