// The stage drawn by SDL's OpenGL renderer, in a hidden window, against the
// same stage drawn in software. The two renderers take different paths for
// some shapes (the OpenGL one tints one white disc for every glow), and a
// player sees whichever the machine gives. Needs an X display with OpenGL:
// in_private_x.sh runs it in an X server of its own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/display_list.hpp"
#include "platform/sdl/stage_renderer.hpp"
#include "platform/core/temp_folder.hpp"

namespace vh {
namespace {

constexpr int kWidth = 512, kHeight = 300;  // half the stage
constexpr float kScale = 0.5f;

using Pixels = std::vector<std::uint8_t>;  // RGBA, row after row

std::uint8_t channel(const Pixels& p, int x, int y, std::size_t c) {
  return p[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4 + c];
}

// Pixels of one picture whose colour is nowhere within a pixel of them in the
// other, by more than the tolerance in some channel. The renderers place a
// shape's edge up to a pixel apart (OpenGL rounds positions its own way);
// a wrong colour or strength shows all the same.
int pixelsUnlike(const Pixels& a, const Pixels& b, int tolerance) {
  int unlike = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      int nearest = 255;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = std::clamp(x + dx, 0, kWidth - 1), ny = std::clamp(y + dy, 0, kHeight - 1);
          int most = 0;
          for (std::size_t c = 0; c < 3; ++c) {
            most = std::max(most, std::abs(int{channel(a, x, y, c)} - int{channel(b, nx, ny, c)}));
          }
          nearest = std::min(nearest, most);
        }
      }
      if (nearest > tolerance) ++unlike;
    }
  }
  return unlike;
}

class OpenGlTwinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    window_ = SDL_CreateWindow("twin", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    gl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    ASSERT_NE(gl_, nullptr) << SDL_GetError();
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(gl_, &info), 0);
    ASSERT_STREQ(info.name, "opengl") << "this test is about the OpenGL renderer";
    SDL_RenderSetScale(gl_, kScale, kScale);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface_, nullptr);
    software_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(software_, nullptr);
    SDL_RenderSetScale(software_, kScale, kScale);
    std::filesystem::create_directories(assets() / "art");
    // A plain square of art for the rune, so only the glow is in question.
    std::ofstream(assets() / "art" / "rune.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
           R"(<rect x="2" y="2" width="6" height="6" fill="#3060c0"/></svg>)";
  }
  void TearDown() override {
    if (software_ != nullptr) SDL_DestroyRenderer(software_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    if (gl_ != nullptr) SDL_DestroyRenderer(gl_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  std::filesystem::path assets() const { return folder_.path() / "assets"; }

  static Pixels drawn(StageRenderer& stage, SDL_Renderer* r, const DisplayList& display, std::uint64_t ms) {
    stage.draw(display, DrawState{.animMs = ms});
    Pixels out(static_cast<std::size_t>(kWidth) * kHeight * 4);
    // The window's picture before it is presented.
    EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), kWidth * 4), 0) << SDL_GetError();
    return out;
  }

  ScopedTempFolder folder_{"vh_opengl_twin"};
  SDL_Window* window_ = nullptr;
  SDL_Renderer* gl_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* software_ = nullptr;
};

// A rune pulses through glows of every strength; each picture of it must
// look the same on both renderers, colour and strength alike.
TEST_F(OpenGlTwinTest, AGlowingRuneLooksTheSameDrawnWithOpenGlAsInSoftware) {
  const auto stageWith = [](DrawHint::Role role) {
    DisplayList display;
    display.setBackground(0x1f2a44ffu);
    display.setOwner(1);
    DisplayObject rune;
    rune.kind = ObjectKind::Picture;
    rune.x = 300, rune.y = 300, rune.width = 160, rune.height = 160;
    rune.assetClass = "rune";
    rune.hint.role = role;
    display.add(rune);
    return display;
  };
  const DisplayList display = stageWith(DrawHint::Role::Rune), plain = stageWith(DrawHint::Role::None);

  StageRenderer onGl(gl_, assets()), inSoftware(software_, assets());
  const Pixels unlit = drawn(inSoftware, software_, plain, 0);
  int lit = 0;
  for (std::uint64_t ms = 0; ms <= 1500; ms += 125) {
    const Pixels gl = drawn(onGl, gl_, display, ms), soft = drawn(inSoftware, software_, display, ms);
    if (pixelsUnlike(soft, unlit, 16) > 500) ++lit;
    EXPECT_LT(pixelsUnlike(gl, soft, 8), 40) << "at " << ms << " ms";
  }
  EXPECT_GT(lit, 6) << "the rune's glow shows in most of its pictures";
}

}  // namespace
}  // namespace vh
