#pragma once
// A shot of the game's screen read back for what must be in it; the
// pictures stay under the build folder (VARDELHOLD_OVERLAY_SHOTS) for a
// person to look at.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/shot.hpp"
#include "tools/headless/headless_game.hpp"

namespace vh::shots {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
  int luma() const { return (r * 3 + g * 6 + b) / 10; }
};

inline Rgb rgbOf(std::uint32_t rgba) {
  return {static_cast<int>(rgba >> 24), static_cast<int>((rgba >> 16) & 0xff), static_cast<int>((rgba >> 8) & 0xff)};
}

inline ::testing::AssertionResult colourNear(Rgb got, std::uint32_t want, int tolerance) {
  const Rgb w = rgbOf(want);
  if (std::abs(got.r - w.r) <= tolerance && std::abs(got.g - w.g) <= tolerance && std::abs(got.b - w.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << w.r << ","
                                       << w.g << "," << w.b << ")";
}

// A PNG read back into plain RGBA bytes.
class Picture {
 public:
  explicit Picture(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) return;
    surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(loaded);
  }
  bool ok() const { return surface_ != nullptr; }
  Rgb at(double x, double y) const {
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<int>(y) * surface_->pitch;
    const std::uint8_t* p = row + static_cast<int>(x) * 4;
    return {p[0], p[1], p[2]};
  }
  // Pixels in the box bright enough to be white writing.
  int whiteIn(double x, double y, double w, double h) const {
    int n = 0;
    for (int py = static_cast<int>(y); py < static_cast<int>(y + h); ++py) {
      for (int px = static_cast<int>(x); px < static_cast<int>(x + w); ++px) {
        const Rgb c = at(px, py);
        n += c.r > 215 && c.g > 215 && c.b > 215 ? 1 : 0;
      }
    }
    return n;
  }
  // Pixels in the box that `ink` picks out.
  template <typename Ink>
  int countIn(double x, double y, double w, double h, const Ink& ink) const {
    int n = 0;
    for (int py = static_cast<int>(y); py < static_cast<int>(y + h); ++py) {
      for (int px = static_cast<int>(x); px < static_cast<int>(x + w); ++px) n += ink(at(px, py)) ? 1 : 0;
    }
    return n;
  }
  // The box's pixels, to tell two pictures of it apart.
  std::vector<int> region(double x, double y, double w, double h) const {
    std::vector<int> out;
    for (int py = static_cast<int>(y); py < static_cast<int>(y + h); ++py) {
      for (int px = static_cast<int>(x); px < static_cast<int>(x + w); ++px) {
        const Rgb c = at(px, py);
        out.push_back(c.r << 16 | c.g << 8 | c.b);
      }
    }
    return out;
  }

 private:
  struct Free {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  std::unique_ptr<SDL_Surface, Free> surface_;
};

inline fs::path shotsDir() {
  const fs::path dir = fs::path(VARDELHOLD_OVERLAY_SHOTS);
  fs::create_directories(dir);
  return dir;
}

// The game's screen now, drawn as its window would show it.
inline Picture shoot(HeadlessGame& d, const std::string& name) {
  const fs::path file = shotsDir() / (name + ".png");
  std::string error;
  EXPECT_TRUE(writeShot(d.picture(), VARDELHOLD_ASSET_DIR, file, &error)) << error;
  return Picture(file);
}


}  // namespace vh::shots
