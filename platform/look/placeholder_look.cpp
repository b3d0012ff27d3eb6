#include "platform/look/placeholder_look.hpp"

#include <cmath>

namespace vh {

std::uint32_t placeholderColour(const std::string& assetClass) {
  std::uint32_t hash = 2166136261u;  // FNV-1a: stable across runs and machines
  for (unsigned char c : assetClass) {
    hash ^= c;
    hash *= 16777619u;
  }
  // A hue from the hash, at a moderate saturation and brightness so the
  // caption stays readable on it.
  const double hue = static_cast<double>(hash % 360u) / 60.0;
  const double s = 0.45, v = 0.80;
  const double c = v * s;
  const double xPart = c * (1.0 - std::abs(std::fmod(hue, 2.0) - 1.0));
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = c, g = xPart; break;
    case 1: r = xPart, g = c; break;
    case 2: g = c, b = xPart; break;
    case 3: g = xPart, b = c; break;
    case 4: r = xPart, b = c; break;
    default: r = c, b = xPart; break;
  }
  const double m = v - c;
  auto byte = [m](double part) { return static_cast<std::uint32_t>(std::lround((part + m) * 255.0)); };
  return (byte(r) << 24) | (byte(g) << 16) | (byte(b) << 8) | 0xffu;
}

}  // namespace vh
