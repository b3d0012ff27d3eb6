#pragma once

#include <cstdint>
#include <string>

namespace vh {

// How every backend draws a thing whose art is missing or not loaded yet.

// The colour a placeholder of this class gets when none is given: stable per
// class, so the same thing always looks the same.
std::uint32_t placeholderColour(const std::string& assetClass);

// Writing that reads on a fill (0xRRGGBBAA): navy on light colours, white on dark.
inline constexpr std::uint32_t kInkNavy = 0x1f2a44ff;
inline constexpr std::uint32_t kInkWhite = 0xffffffff;
constexpr std::uint32_t inkOn(std::uint32_t fill) {
  const double lum = 0.299 * ((fill >> 24) & 0xffu) + 0.587 * ((fill >> 16) & 0xffu) + 0.114 * ((fill >> 8) & 0xffu);
  return lum > 150.0 ? kInkNavy : kInkWhite;
}

// The corner of a button drawn without art: rounded, never more than 14 px.
constexpr double buttonCornerRadius(double w, double h) {
  const double shorter = w < h ? w : h;
  return shorter * 0.25 < 14.0 ? shorter * 0.25 : 14.0;
}

}  // namespace vh
