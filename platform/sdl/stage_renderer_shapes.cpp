// The shapes the stage renderer draws itself: rounded boxes and their
// outlines, discs and thick lines.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/sdl/renderer_common.hpp"
#include "platform/sdl/stage_renderer.hpp"

namespace vh {

using namespace renderer;

namespace {

// Points round a rounded rectangle, clockwise from the top-left corner, the
// same count for any size so an outline can pair an outer and inner edge.
std::vector<SDL_FPoint> roundedOutline(float x, float y, float w, float h, float r) {
  constexpr int kSteps = 6;
  constexpr float kQuarter = 1.57079632679f;
  r = std::clamp(r, 0.0f, std::min(w, h) / 2.0f);
  const std::array<SDL_FPoint, 4> centres{{{x + r, y + r}, {x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}}};
  std::vector<SDL_FPoint> points;
  points.reserve(4 * (kSteps + 1));
  for (int corner = 0; corner < 4; ++corner) {
    const float start = kQuarter * static_cast<float>(corner + 2);
    for (int i = 0; i <= kSteps; ++i) {
      const float a = start + kQuarter * static_cast<float>(i) / kSteps;
      points.push_back({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
    }
  }
  return points;
}

}  // namespace

void StageRenderer::fillRounded(const Box& box, float radius, std::uint32_t rgba, float alpha) {
  const std::vector<SDL_FPoint> edge = roundedOutline(box.x, box.y, box.w, box.h, radius);
  const SDL_Color c = sdlColour(rgba, alpha);
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(edge.size() + 1);
  vertices.push_back({{box.x + box.w / 2, box.y + box.h / 2}, c, {0, 0}});
  for (const SDL_FPoint& p : edge) vertices.push_back({p, c, {0, 0}});
  std::vector<int> indices;
  const int n = static_cast<int>(edge.size());
  for (int i = 0; i < n; ++i) {
    indices.push_back(0);
    indices.push_back(1 + i);
    indices.push_back(1 + (i + 1) % n);
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void StageRenderer::outlinedRounded(const Box& box, float radius, float thickness, std::uint32_t fill,
                                    std::uint32_t line, float alpha) {
  ringRounded(box, radius, thickness, line, alpha);
  if (box.w <= 2 * thickness || box.h <= 2 * thickness) return;
  // The fill takes the ring's inner edge, vertex for vertex, so the two meet
  // without a gap or an overlap.
  fillRounded({box.x + thickness, box.y + thickness, box.w - 2 * thickness, box.h - 2 * thickness},
              std::max(0.0f, radius - thickness), fill, alpha);
}

void StageRenderer::ringRounded(const Box& box, float radius, float thickness, std::uint32_t rgba, float alpha) {
  if (box.w <= 2 * thickness || box.h <= 2 * thickness) {
    fillRounded(box, radius, rgba, alpha);
    return;
  }
  // Outer and inner edges joined by quads, so a see-through outline is not
  // painted twice where a filled shape would overlap.
  const auto outer = roundedOutline(box.x, box.y, box.w, box.h, radius);
  const auto inner = roundedOutline(box.x + thickness, box.y + thickness, box.w - 2 * thickness, box.h - 2 * thickness,
                                    std::max(0.0f, radius - thickness));
  const SDL_Color c = sdlColour(rgba, alpha);
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(outer.size() * 2);
  for (const SDL_FPoint& p : outer) vertices.push_back({p, c, {0, 0}});
  for (const SDL_FPoint& p : inner) vertices.push_back({p, c, {0, 0}});
  const int n = static_cast<int>(outer.size());
  std::vector<int> indices;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    for (int k : {i, j, n + i, j, n + j, n + i}) indices.push_back(k);
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void StageRenderer::fillCircle(float cx, float cy, float r, std::uint32_t rgba, float alpha) {
  const std::uint8_t a = scaledAlpha(rgba, alpha);
  if (!(r > 0) || a == 0) return;
  // A disc texture in its colour: a software renderer copies it many times
  // faster than it fills triangles or tints a texture. Its strength is kept
  // to 64 steps so the pulsing glows reuse a few dozen discs. Any other
  // renderer tints for nothing, so there one white disc of each size serves
  // every colour and strength (a scene's glows were megabytes of discs).
  const int diameter = std::max(2, static_cast<int>(std::lround(2 * r * pixelScale_)));
  const std::uint32_t strength = std::clamp((a + 2u) / 4u * 4u, 4u, 255u);
  const std::uint32_t colour = (rgba & 0xffffff00u) | strength;
  SDL_Texture* t = disc(diameter, software_ ? colour : 0xffffffffu);
  if (t == nullptr) return;
  if (!software_) {
    SDL_SetTextureColorMod(t, static_cast<Uint8>(colour >> 24), static_cast<Uint8>(colour >> 16),
                           static_cast<Uint8>(colour >> 8));
    SDL_SetTextureAlphaMod(t, static_cast<Uint8>(strength));
  }
  const float size = (static_cast<float>(diameter) + 0.01f) / pixelScale_;
  const float half = static_cast<float>(diameter) / (2 * pixelScale_);
  const SDL_FRect dst{cx - half, cy - half, size, size};
  SDL_RenderCopyF(renderer_, t, nullptr, &dst);
}

SDL_Texture* StageRenderer::disc(int diameter, std::uint32_t rgba) {
  const auto key = std::make_pair(diameter, rgba);
  const auto it = discs_.find(key);
  if (it != discs_.end()) {
    it->second.lastUsed = drawCount_;
    return it->second.texture;
  }
  constexpr std::size_t kMostDiscs = 256;  // pulses and growing bursts make new ones
  if (discs_.size() >= kMostDiscs) dropDiscs();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, diameter, diameter, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return nullptr;
  const float r = static_cast<float>(diameter) / 2;
  const float strength = static_cast<float>(rgba & 0xffu);
  const std::uint32_t rgb = rgba >> 8;
  for (int y = 0; y < diameter; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < diameter; ++x) {
      // Coverage of the pixel by the disc, one pixel of soft edge.
      const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
      const float cover = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
      row[x] = (static_cast<std::uint32_t>(std::lround(cover * strength)) << 24) | rgb;
    }
  }
  SDL_Texture* t = textureOf(renderer_, s);
  SDL_FreeSurface(s);
  if (t != nullptr) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  discs_.emplace(key, Disc{t, drawCount_});
  return t;
}

void StageRenderer::dropDiscs() {
  for (auto& [key, d] : discs_) {
    if (d.texture != nullptr) SDL_DestroyTexture(d.texture);
  }
  discs_.clear();
}

void StageRenderer::thickLine(float x1, float y1, float x2, float y2, float width, std::uint32_t rgba, float alpha) {
  const float len = std::hypot(x2 - x1, y2 - y1);
  if (len <= 0 || scaledAlpha(rgba, alpha) == 0) return;
  const float nx = -(y2 - y1) / len * width / 2, ny = (x2 - x1) / len * width / 2;
  const SDL_Color c = sdlColour(rgba, alpha);
  const std::array<SDL_Vertex, 4> v{{{{x1 + nx, y1 + ny}, c, {0, 0}},
                                     {{x2 + nx, y2 + ny}, c, {0, 0}},
                                     {{x2 - nx, y2 - ny}, c, {0, 0}},
                                     {{x1 - nx, y1 - ny}, c, {0, 0}}}};
  const std::array<int, 6> idx{0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v.data(), 4, idx.data(), 6);
  // Round ends, so joined strokes meet cleanly.
  fillCircle(x1, y1, width / 2, rgba, alpha);
  fillCircle(x2, y2, width / 2, rgba, alpha);
}

}  // namespace vh
