#include "platform/sdl/stage_renderer.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/sdl/renderer_common.hpp"
#include "platform/sdl/text_tail.hpp"
#include "platform/stage.hpp"

namespace vh {

using namespace renderer;

namespace {

constexpr std::uint32_t kNavy = 0x1f2a44ff;
constexpr std::uint32_t kSky = 0x4fa3e0ff;
constexpr std::uint32_t kWhite = 0xffffffff;
constexpr float kOutline = 3.0f;
constexpr float kFieldInset = 8.0f;

// A static texture in ARGB order, or the window's own order for a solid
// picture, so a copy needs no per-pixel swizzle. Made and filled by hand: the
// software renderer blends a texture from SDL_CreateTextureFromSurface
// several times slower.
SDL_Texture* textureOf(SDL_Renderer* renderer, SDL_Surface* surface, bool solid = false) {
  const Uint32 format = solid ? kSolidFormat : kSeeThroughFormat;
  SDL_Surface* argb =
      surface->format->format == format ? surface : SDL_ConvertSurfaceFormat(surface, format, 0);
  if (argb == nullptr) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, argb->w, argb->h);
  const bool locked = SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) == 0;
  if (t != nullptr && SDL_UpdateTexture(t, nullptr, argb->pixels, argb->pitch) != 0) {
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  if (locked) SDL_UnlockSurface(argb);
  if (argb != surface) SDL_FreeSurface(argb);
  return t;
}

// Art with no see-through pixel is copied without blending: a full-screen
// backdrop then costs a plain copy.
bool allOpaque(SDL_Surface* s) {
  if (s->format->Amask == 0) return true;
  if (s->format->BytesPerPixel != 4) return false;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] & s->format->Amask) != s->format->Amask) return false;
    }
  }
  return true;
}

std::uint8_t scaledAlpha(std::uint32_t rgba, float alpha) {
  const float a = static_cast<float>(channel(rgba, 0)) * std::clamp(alpha, 0.0f, 1.0f);
  return static_cast<std::uint8_t>(std::lround(a));
}

SDL_Color sdlColour(std::uint32_t rgba, float alpha) {
  return SDL_Color{channel(rgba, 24), channel(rgba, 16), channel(rgba, 8), scaledAlpha(rgba, alpha)};
}

// Light fills get dark writing and dark fills light writing.
std::uint32_t writingOn(std::uint32_t fill) {
  const double lum = 0.299 * channel(fill, 24) + 0.587 * channel(fill, 16) + 0.114 * channel(fill, 8);
  return lum > 150.0 ? kNavy : kWhite;
}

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

// Lower case letters and digits only, so "Verdana_Bold" and "verdanabold" compare equal.
std::string folded(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) != 0) out += static_cast<char>(std::tolower(c));
  }
  return out;
}

// Where a named family is looked for: the game's own fonts, then the system's.
std::vector<std::filesystem::path> familyFolders(const std::filesystem::path& assetDir) {
  return {assetDir / "fonts", "/usr/share/fonts", "/usr/local/share/fonts"};
}

// Walking the font folders takes a moment; every renderer (one per shot) shares the answer.
const FontFiles& installedFamily(const std::filesystem::path& assetDir, const std::string& family) {
  static std::map<std::pair<std::string, std::string>, FontFiles> found;
  const auto key = std::make_pair(assetDir.string(), folded(family));
  auto it = found.find(key);
  if (it == found.end()) it = found.emplace(key, findFontFamily(familyFolders(assetDir), family)).first;
  return it->second;
}

}  // namespace

FontFiles findFontFamily(const std::vector<std::filesystem::path>& folders, std::string_view family) {
  FontFiles files;
  const std::string name = folded(family);
  if (name.empty()) return files;
  for (const auto& folder : folders) {
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied,
                                                     ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      const std::filesystem::path& path = it->path();
      if (folded(path.extension().string()) != "ttf" || !it->is_regular_file(ec)) continue;
      const std::string stem = folded(path.stem().string());
      // The first folder that has a face wins, so the game's own copy beats the system's.
      if (files.regular.empty() && (stem == name || stem == name + "regular")) files.regular = path.string();
      if (files.bold.empty() && (stem == name + "b" || stem == name + "bd" || stem == name + "bold")) {
        files.bold = path.string();
      }
    }
  }
  return files;
}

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

namespace {
// nanosvg reads a file that is not SVG at all as an empty picture; that
// must count as broken so the placeholder shows instead of nothing.
bool showsAnything(SDL_Surface* s) {
  if (s->format->BytesPerPixel != 4 || s->format->Amask == 0) return true;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] & s->format->Amask) != 0) return true;
    }
  }
  return false;
}
}  // namespace

SDL_Surface* loadArtSurface(const std::filesystem::path& file, int w, int h) {
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (rw == nullptr) return nullptr;
  SDL_Surface* surface = nullptr;
  if (file.extension() == ".svg") {
    surface = IMG_LoadSizedSVG_RW(rw, std::max(1, w), std::max(1, h));
    if (surface != nullptr && !showsAnything(surface)) {
      SDL_FreeSurface(surface);
      SDL_SetError("%s draws nothing", file.string().c_str());
      surface = nullptr;
    }
  } else {
    surface = IMG_Load_RW(rw, 0);
  }
  SDL_RWclose(rw);
  return surface;
}

StageRenderer::StageRenderer(SDL_Renderer* renderer, std::filesystem::path assetDir, const AssetCatalogue* catalogue,
                             LogSink* log)
    : renderer_(renderer), assetDir_(std::move(assetDir)), catalogue_(catalogue), log_(log) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);  // 0: no limit
  }
  targetsSupported_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  ttfReady_ = TTF_Init() == 0;  // counted: every renderer pairs it with its own TTF_Quit
  if (ttfReady_) {
    textFont_ = chooseFont(textFontCandidates(assetDir_, "DejaVuSans.ttf"), DebugLog(log_));
    boldFont_ = chooseFont(textFontCandidates(assetDir_, "DejaVuSans-Bold.ttf"), DebugLog(log_)).file;
    if (textFont_.file.empty()) textFont_.file = boldFont_;
  }
}

void StageRenderer::clearTextureCache(bool keepArtMadeAhead) {
  dropStillLayer();
  dropDiscs();
  dropTurned();
  for (auto it = artCache_.begin(); it != artCache_.end();) {
    if (keepArtMadeAhead && it->second.prepared) {
      ++it;
      continue;
    }
    if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
    it = artCache_.erase(it);
  }
  if (!keepArtMadeAhead) preparedBytes_ = 0, preparedCount_ = 0;
  for (auto& [key, t] : textCache_) {
    if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
  }
  textCache_.clear();
}

std::size_t StageRenderer::cachedTextureBytes() const {
  std::size_t bytes = 0;
  for (const auto& [key, a] : artCache_) {
    int w = 0, h = 0;
    if (a.texture != nullptr && SDL_QueryTexture(a.texture, nullptr, nullptr, &w, &h) == 0) {
      bytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    }
  }
  for (const auto& [key, t] : textCache_) bytes += static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
  bytes += static_cast<std::size_t>(still_.texW) * static_cast<std::size_t>(still_.texH) * 4;
  for (const auto& [key, t] : turned_) bytes += static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
  for (const auto& [key, t] : discs_) {
    bytes += static_cast<std::size_t>(key.first) * static_cast<std::size_t>(key.first) * 4;
  }
  return bytes;
}

StageRenderer::~StageRenderer() {
  dropStillLayer();
  dropDiscs();
  dropTurned();
  for (auto& [key, t] : textCache_) {
    if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
  }
  for (auto& [key, a] : artCache_) {
    if (a.texture != nullptr) SDL_DestroyTexture(a.texture);
  }
  for (auto& [key, f] : fonts_) {
    if (f != nullptr) TTF_CloseFont(f);
  }
  if (ttfReady_) TTF_Quit();
}

void StageRenderer::draw(const DisplayList& display, const DrawState& state) {
  ++drawCount_;
  updatePixelScale();
  nowMs_ = state.animMs.value_or(SDL_GetTicks64());
  const std::vector<const DisplayObject*> objects = display.objects();
  const std::uint32_t bg = display.background();

  // How far up the unchanged bottom of the picture reaches.
  hashes_.clear();
  for (const DisplayObject* o : objects) hashes_.push_back(drawnHash(*o, state));
  std::size_t still = 0;
  while (still < hashes_.size() && still < lastHashes_.size() && hashes_[still] == lastHashes_[still]) ++still;
  constexpr std::size_t kWorthGrowing = 3;
  if (!stillLayerHolds(bg) || still >= still_.hashes.size() + kWorthGrowing) {
    if (still == 0 || !buildStillLayer(objects, still, state, bg)) dropStillLayer();
  }

  // Letterbox bars black. Without bars the stage covers every pixel, so there
  // is nothing to clear.
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const bool bars = static_cast<float>(kStageWidth) * pixelScale_ < static_cast<float>(outW) - 0.5f ||
                    static_cast<float>(kStageHeight) * pixelScale_ < static_cast<float>(outH) - 0.5f;
  if (bars || outW == 0) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  std::size_t first = 0;
  if (still_.texture != nullptr) {
    // Pixel for pixel, as it was drawn: scaled, a layer a pixel off the
    // stage's size would be squeezed and lose a column at its edge.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_RenderSetScale(renderer_, 1, 1);
    const SDL_Rect drawn{0, 0, still_.w, still_.h};
    SDL_RenderCopy(renderer_, still_.texture, &drawn, &drawn);
    SDL_RenderSetScale(renderer_, sx, sy);
    first = still_.hashes.size();
  } else {
    fillStage(bg);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (std::size_t i = first; i < objects.size(); ++i) drawObject(*objects[i], state);
  track(display);
  drawEffects();
  evictText();
  std::erase_if(fieldTails_, [this](const auto& field) { return field.second.lastUsed + kTextIdleDraws < drawCount_; });
  evictArt();
  evictTurned();
  lastHashes_.swap(hashes_);
}

void StageRenderer::drawObject(const DisplayObject& o, const DrawState& state) {
  if (!o.visible) return;
  const float alpha = static_cast<float>(std::clamp(o.alpha, 0.0, 1.0));
  if (alpha <= 0.0f) return;
  const Box box{static_cast<float>(o.left()), static_cast<float>(o.top()),
                static_cast<float>(o.width * std::abs(o.scaleX)), static_cast<float>(o.height)};
  const bool hasBox = box.w > 0 && box.h > 0;

  switch (o.kind) {
    case ObjectKind::Picture:
    case ObjectKind::Button: {
      const bool isButton = o.kind == ObjectKind::Button;
      if (hasBox) {
        if (isButton && o.assetClass.empty()) {
          const float r = std::min(14.0f, std::min(box.w, box.h) * 0.25f);
          outlinedRounded(box, r, kOutline, kNavy, kSky, alpha);
        } else if (const ArtTexture* a = art(o.assetClass, box.w, box.h)) {
          drawUnderArt(o, box, alpha);
          SDL_Texture* tex = a->texture;
          const auto alphaMod = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
          SDL_SetTextureAlphaMod(tex, alphaMod);
          SDL_SetTextureBlendMode(tex, a->opaque && alphaMod == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
          const Pose pose = poseOf(o);
          const SDL_FRect dst{box.x, box.y + pose.dy, box.w, box.h};
          if (o.scaleX < 0 || pose.angle != 0.0) {
            const SDL_FPoint foot{box.w / 2, box.h};
            const SDL_RendererFlip flip = o.scaleX < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
            if (!software_ || !drawTurned(o.assetClass, *a, dst, pose.angle, flip)) {
              SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, pose.angle, &foot, flip);
            }
          } else if (!a->pieces.empty()) {
            drawPieces(*a, dst, alphaMod != 255);
          } else {
            SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
          }
          drawOverArt(o, box, alpha);
        } else {
          // A captioned button says its caption, not its class.
          drawPlaceholder(o, box, alpha, !(isButton && !o.text.empty()));
        }
      }
      if (!o.text.empty()) drawText(o.text, o.style, o.style.color, box, alpha, true);
      break;
    }
    case ObjectKind::Label:
      drawText(o.text, o.style, o.style.color, box, alpha, true);
      break;
    case ObjectKind::TextField:
      if (hasBox) drawTextField(o, box, alpha, state.caretOn && state.focusedField == o.id);
      break;
    case ObjectKind::Panel:
      // A panel's text is data (a grid row's cells), never drawn.
      if (hasBox && scaledAlpha(o.fill, alpha) > 0) {
        const SDL_Color c = sdlColour(o.fill, alpha);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const SDL_FRect rect{box.x, box.y, box.w, box.h};
        SDL_RenderFillRectF(renderer_, &rect);
      }
      break;
  }
}

void StageRenderer::drawPlaceholder(const DisplayObject& o, const Box& box, float alpha, bool withCaption) {
  const std::uint32_t fill = o.fill != 0 ? o.fill : placeholderColour(o.assetClass);
  const float r = std::min(16.0f, std::min(box.w, box.h) * 0.2f);
  outlinedRounded(box, r, kOutline, fill, kNavy, alpha);
  if (!withCaption) return;
  std::string caption = o.assetClass;
  if (catalogue_ != nullptr && catalogue_->has(o.assetClass)) {
    caption = catalogue_->info(o.assetClass).caption;  // decoration has none
  }
  if (caption.empty()) return;
  TextStyle small;
  small.size = static_cast<int>(std::clamp(std::lround(box.h * 0.22f), 10L, 16L));
  small.align = TextAlign::Center;
  const Box inner{box.x + 6, box.y, std::max(1.0f, box.w - 12), box.h};
  drawText(caption, small, writingOn(fill), inner, alpha, true);
}

void StageRenderer::drawText(const std::string& str, const TextStyle& style, std::uint32_t colour, const Box& box,
                             float alpha, bool wrap) {
  if (str.empty()) return;
  const int wrapWidth = wrap && box.w >= 1 ? static_cast<int>(box.w) : 0;
  const Text* t = text(str, style, colour, wrapWidth);
  if (t == nullptr) return;
  const float tw = static_cast<float>(t->w), th = static_cast<float>(t->h);
  float x = box.x;
  if (style.align == TextAlign::Center) x = box.x + (box.w - tw) / 2;
  if (style.align == TextAlign::Right) x = box.x + box.w - tw;
  const SDL_FRect dst{std::round(x), std::round(box.y + (box.h - th) / 2), tw, th};
  SDL_SetTextureAlphaMod(t->texture, scaledAlpha(colour, alpha));
  SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
}

void StageRenderer::drawTextField(const DisplayObject& o, const Box& box, float alpha, bool caret) {
  const float r = std::min(6.0f, std::min(box.w, box.h) * 0.2f);
  outlinedRounded(box, r, 2.0f, kWhite, kNavy, alpha);
  // The field is white: a light text colour would vanish on it.
  std::uint32_t colour = o.style.color;
  if (writingOn(colour | 0xffu) == kNavy) colour = kNavy;

  const float room = std::max(0.0f, box.w - 2 * kFieldInset - 3);
  float end = box.x + kFieldInset;
  TextStyle oneLine = o.style;
  oneLine.align = TextAlign::Left;
  // A long entry shows its end, where the player is typing: only that much
  // is drawn, as a texture the whole entry would be far too wide.
  const std::string tail =
      o.text.empty() ? std::string() : o.text.substr(shownStart(o, oneLine, static_cast<int>(std::ceil(room))));
  if (const Text* t = tail.empty() ? nullptr : text(tail, oneLine, colour, 0)) {
    const float shown = std::min(static_cast<float>(t->w), room);
    const SDL_Rect src{t->w - static_cast<int>(shown), 0, static_cast<int>(shown), t->h};
    const SDL_FRect dst{box.x + kFieldInset, std::round(box.y + (box.h - static_cast<float>(t->h)) / 2),
                        static_cast<float>(src.w), static_cast<float>(t->h)};
    SDL_SetTextureAlphaMod(t->texture, scaledAlpha(colour, alpha));
    SDL_RenderCopyF(renderer_, t->texture, &src, &dst);
    end = dst.x + dst.w;
  }
  if (caret) {
    TTF_Font* f = font(o.style);
    const float h = f != nullptr ? static_cast<float>(TTF_FontHeight(f)) : static_cast<float>(o.style.size);
    const SDL_Color c = sdlColour(colour, alpha);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect bar{end + 1, std::round(box.y + (box.h - h) / 2), 2, h};
    SDL_RenderFillRectF(renderer_, &bar);
  }
}

std::size_t StageRenderer::shownStart(const DisplayObject& o, const TextStyle& style, int room) {
  TTF_Font* f = font(style);
  if (f == nullptr) return 0;
  FieldTail& tail = fieldTails_[o.id];
  tail.lastUsed = drawCount_;
  if (tail.font != f || tail.room != room || tail.text != o.text) {
    tail.text = o.text, tail.font = f, tail.room = room;
    tail.start = shownTailStart(o.text, room, [&](std::size_t from) {
      int w = 0;
      return TTF_SizeUTF8(f, o.text.c_str() + from, &w, nullptr) == 0 ? w : room;
    });
  }
  return tail.start;
}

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

void StageRenderer::updatePixelScale() {
  // With a logical size set, SDL scales stage pixels to the window; art is
  // rasterised at that real size rather than stretched from stage size.
  float sx = 1.0f, sy = 1.0f;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  float scale = std::max(sx, sy);
  if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
  if (std::abs(scale - pixelScale_) > 1e-4f) {
    // A new window size: every SVG texture is the wrong size now, those made
    // ahead too.
    preparedBytes_ = 0;
    preparedCount_ = 0;
    for (auto it = artCache_.begin(); it != artCache_.end();) {
      if (std::get<1>(it->first) != 0) {
        if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
        it = artCache_.erase(it);
      } else {
        ++it;
      }
    }
    pixelScale_ = scale;
  }
}

const StageRenderer::ArtSource& StageRenderer::artSource(const std::string& assetClass) {
  auto it = artSources_.find(assetClass);
  if (it != artSources_.end()) return it->second;
  ArtSource source;
  std::error_code ec;
  // A class is looked for once; vector art is preferred to a bitmap.
  for (auto [ext, kind] : {std::pair{".svg", ArtKind::Svg}, std::pair{".png", ArtKind::Png}}) {
    const std::filesystem::path file = assetDir_ / "art" / (assetClass + ext);
    if (std::filesystem::is_regular_file(file, ec)) {
      source = {kind, file};
      break;
    }
  }
  return artSources_.emplace(assetClass, std::move(source)).first->second;
}

std::optional<StageRenderer::ArtKey> StageRenderer::artKey(const std::string& assetClass, float w, float h) {
  if (assetClass.empty()) return std::nullopt;
  const ArtSource& source = artSource(assetClass);
  if (source.kind == ArtKind::None) return std::nullopt;
  const bool svg = source.kind == ArtKind::Svg;
  int pw = svg ? pixelsFor(w, pixelScale_) : 0;
  int ph = svg ? pixelsFor(h, pixelScale_) : 0;
  if (svg && maxTexture_ > 0 && std::max(pw, ph) > maxTexture_) {
    // Past what the GPU takes: drawn a little soft rather than not at all.
    const double fit = static_cast<double>(maxTexture_) / std::max(pw, ph);
    pw = std::max(1, static_cast<int>(pw * fit)), ph = std::max(1, static_cast<int>(ph * fit));
  }
  return ArtKey{assetClass, pw, ph};
}

bool StageRenderer::prepareArt(const std::string& assetClass, float w, float h, std::size_t roomBytes) {
  const std::optional<ArtKey> key = artKey(assetClass, w, h);
  if (!key || std::get<1>(*key) == 0) return true;  // nothing to draw, or a bitmap, kept anyway
  const auto it = artCache_.find(*key);
  if (it != artCache_.end() && it->second.prepared) return true;
  const std::size_t bytes =
      static_cast<std::size_t>(std::get<1>(*key)) * static_cast<std::size_t>(std::get<2>(*key)) * 4;
  if (preparedBytes_ + bytes > roomBytes) return false;
  const std::uint64_t lastUsed = it != artCache_.end() ? it->second.lastUsed : 0;
  if (art(assetClass, w, h) == nullptr && !artCache_.contains(*key)) return true;
  ArtTexture& made = artCache_.at(*key);
  made.lastUsed = std::max(lastUsed, made.lastUsed);
  made.prepared = true;
  preparedBytes_ += bytes;
  ++preparedCount_;
  return true;
}

const StageRenderer::ArtTexture* StageRenderer::art(const std::string& assetClass, float w, float h) {
  const std::optional<ArtKey> found = artKey(assetClass, w, h);
  if (!found) return nullptr;
  const ArtKey& key = *found;
  const ArtSource& source = artSource(assetClass);
  const int pw = std::get<1>(key), ph = std::get<2>(key);
  auto it = artCache_.find(key);
  if (it == artCache_.end()) {
    ArtTexture made;
    if (SDL_Surface* surface = loadArtSurface(source.file, pw, ph)) {
      if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
        SDL_FreeSurface(surface);
        surface = argb;
      }
      made.opaque = allOpaque(surface);
      made.w = surface->w, made.h = surface->h;
      if (software_ && !made.opaque) made.pieces = quickestArtPieces(surface);
      made.texture = textureOf(renderer_, surface, made.opaque);
      SDL_FreeSurface(surface);
      if (made.texture != nullptr) {
        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
      }
    }
    it = artCache_.emplace(key, made).first;  // a broken file is not retried every frame
  }
  it->second.lastUsed = drawCount_;
  return it->second.texture != nullptr ? &it->second : nullptr;
}

void StageRenderer::evictArt() {
  for (auto it = artCache_.begin(); it != artCache_.end();) {
    // Bitmaps have one size only and are kept, as is art made ahead.
    if (std::get<1>(it->first) != 0 && !it->second.prepared && it->second.lastUsed + kArtIdleDraws < drawCount_) {
      if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
      it = artCache_.erase(it);
    } else {
      ++it;
    }
  }
  // On a large screen a few scenes' art is a lot of memory: beyond this,
  // what was not drawn in this very frame goes, oldest first.
  constexpr std::size_t kMostLooseArtBytes = 64u << 20;
  std::size_t loose = 0;
  for (const auto& [key, a] : artCache_) {
    if (!a.prepared) loose += static_cast<std::size_t>(a.w) * static_cast<std::size_t>(a.h) * 4;
  }
  while (loose > kMostLooseArtBytes) {
    auto oldest = artCache_.end();
    for (auto it = artCache_.begin(); it != artCache_.end(); ++it) {
      if (!it->second.prepared && it->second.lastUsed < drawCount_ &&
          (oldest == artCache_.end() || it->second.lastUsed < oldest->second.lastUsed)) {
        oldest = it;
      }
    }
    if (oldest == artCache_.end()) break;
    loose -= static_cast<std::size_t>(oldest->second.w) * static_cast<std::size_t>(oldest->second.h) * 4;
    if (oldest->second.texture != nullptr) SDL_DestroyTexture(oldest->second.texture);
    artCache_.erase(oldest);
  }
  while (artCache_.size() > kMaxCachedArt + preparedCount_) {
    auto oldest = artCache_.end();
    for (auto it = artCache_.begin(); it != artCache_.end(); ++it) {
      if (!it->second.prepared && (oldest == artCache_.end() || it->second.lastUsed < oldest->second.lastUsed)) {
        oldest = it;
      }
    }
    if (oldest == artCache_.end()) break;
    if (oldest->second.texture != nullptr) SDL_DestroyTexture(oldest->second.texture);
    artCache_.erase(oldest);
  }
}

const FontFiles& StageRenderer::family(const std::string& name) {
  auto it = families_.find(name);
  if (it != families_.end()) return it->second;
  FontFiles files{textFont_.file, boldFont_};
  if (!name.empty()) {
    // A family's file that cannot draw text is passed over for the game's own.
    FontFiles installed = installedFamily(assetDir_, name);
    for (std::string* file : {&installed.regular, &installed.bold}) {
      if (!file->empty()) *file = chooseFont({*file}, DebugLog(log_)).file;
    }
    if (!installed.regular.empty()) {
      // Without its own bold face the family's regular one is emboldened.
      files = FontFiles{installed.regular, installed.bold};
    } else if (!installed.bold.empty()) {
      files.bold = installed.bold;
    }
  }
  return families_.emplace(name, std::move(files)).first->second;
}

TTF_Font* StageRenderer::font(const TextStyle& style) {
  if (!ttfReady_ || textFont_.file.empty() || style.size <= 0) return nullptr;
  const int size = std::min(style.size, 400);
  const FontFiles& files = family(style.font);
  const bool emboldened = style.bold && files.bold.empty();
  const std::string& file = style.bold && !files.bold.empty() ? files.bold : files.regular;
  const FontKey key{file, size, emboldened};
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(file.c_str(), size);
  if (f != nullptr && emboldened) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  fonts_.emplace(key, f);
  return f;
}

const StageRenderer::Text* StageRenderer::text(const std::string& str, const TextStyle& style, std::uint32_t colour,
                                               int wrapWidth) {
  // Alpha is applied when drawing, so fades reuse one texture.
  const std::uint32_t rgb = colour | 0xffu;
  TextKey key{str, style.font, style.size, style.bold, rgb, wrapWidth, style.align};
  auto it = textCache_.find(key);
  if (it != textCache_.end()) {
    it->second.lastUsed = drawCount_;
    return it->second.texture != nullptr ? &it->second : nullptr;
  }
  TTF_Font* f = font(style);
  if (f == nullptr) return nullptr;
  TTF_SetFontWrappedAlign(f, style.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                             : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_LEFT);
  ++textRenders_;
  Text t;
  t.lastUsed = drawCount_;
  if (SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, str.c_str(), sdlColour(rgb, 1.0f),
                                                             static_cast<std::uint32_t>(wrapWidth))) {
    t.texture = textureOf(renderer_, surface);
    if (t.texture != nullptr) {
      t.w = surface->w, t.h = surface->h;
      SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(surface);
  }
  // Text that cannot be drawn (too wide for a texture) is not tried again
  // every frame; it goes with the rest when unused.
  const Text& kept = textCache_.emplace(std::move(key), t).first->second;
  return kept.texture != nullptr ? &kept : nullptr;
}

void StageRenderer::evictText() {
  dropUnused(textCache_, kTextIdleDraws, drawCount_);
  // Text that changes every frame (a running timer) could still pile up
  // within the idle window: keep the most recently used.
  while (textCache_.size() > kMaxCachedTexts) {
    auto oldest = std::min_element(textCache_.begin(), textCache_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    if (oldest->second.texture != nullptr) SDL_DestroyTexture(oldest->second.texture);
    textCache_.erase(oldest);
  }
}

// --- Animation: drawing only, on the renderer's own time ------------------
// Nothing here writes to a display object; every effect is worked out from
// what the objects say, the drawing time and what the last draw saw.

namespace {

constexpr float kPi = 3.14159265f;
constexpr std::uint64_t kCueMs = 400;
constexpr std::uint64_t kBurstMs = 450;
constexpr double kLongestStep = 160;  // farther than this in one draw is a jump, not a walk


// A wave from -1 to 1 with this period, on the drawing time.
float wave(std::uint64_t ms, float periodMs, float phase = 0) {
  return std::sin(2 * kPi * (static_cast<float>(ms % 600000) / periodMs) + phase);
}

}  // namespace

StageRenderer::Pose StageRenderer::poseOf(const DisplayObject& o) const {
  Pose pose;
  if (o.kind != ObjectKind::Picture || !o.name.empty()) return pose;
  const auto it = seen_.find(o.id);
  const bool known = it != seen_.end() && it->second.assetClass == o.assetClass;
  const double dx = known ? o.x - it->second.x : 0;
  if (isBoss(o)) {
    // Always breathing a little; leaning into the way it goes.
    pose.dy = 4.0f * wave(nowMs_, 1100);
    if (dx != 0 && std::abs(dx) <= kLongestStep) pose.angle = dx > 0 ? 5.0 : -5.0;
    return pose;
  }
  // A passenger on the way steps: a bob and a sway with each stride.
  if (isWalking(o)) {
    pose.dy = -6.0f * std::abs(wave(nowMs_, 560));
    pose.angle = 3.0 * wave(nowMs_, 560);
  }
  return pose;
}

void StageRenderer::drawUnderArt(const DisplayObject& o, const Box& box, float alpha) {
  if (!isRune(o)) return;
  // A soft gold glow that swells and fades behind the rune.
  const float pulse = 0.5f + 0.5f * wave(nowMs_, 1200);
  const float r = 0.5f * std::max(box.w, box.h) * (1.05f + 0.2f * pulse);
  fillCircle(box.x + box.w / 2, box.y + box.h / 2, r, 0xf7c948ffu, alpha * (0.18f + 0.3f * pulse));
  fillCircle(box.x + box.w / 2, box.y + box.h / 2, r * 0.8f, 0xfff3b0ffu, alpha * (0.12f + 0.2f * pulse));
}

void StageRenderer::drawOverArt(const DisplayObject& o, const Box& box, float alpha) {
  if (!isBomb(o) || o.hint.fuse < 0) return;
  // The fuse's flash quickens from about once a second to seven times.
  const float burnt = static_cast<float>(std::clamp(o.hint.fuse, 0.0, 1.0));
  const float period = 1000.0f - 860.0f * burnt;
  if (std::fmod(static_cast<float>(nowMs_ % 600000), period) >= period * 0.5f) return;
  const float r = 0.42f * std::min(box.w, box.h);
  fillCircle(box.x + box.w / 2, box.y + box.h * 0.55f, r, burnt > 0.7f ? 0xffffffffu : 0xe04848ffu,
             alpha * (0.35f + 0.3f * burnt));
}

void StageRenderer::track(const DisplayList& display) {
  std::map<ObjectId, Seen> now;
  animating_ = false;
  for (const DisplayObject* o : display.objects()) {
    const bool lively = isRune(*o) || isBoss(*o) || (isBomb(*o) && o->hint.fuse >= 0);
    if (lively && o->visible && o->alpha > 0) animating_ = true;
    const auto old = seen_.find(o->id);
    const std::uint32_t lastCue = old != seen_.end() ? old->second.cueCount : 0;
    if (o->hint.cueCount != lastCue && o->hint.cue != DrawHint::Cue::None) {
      effects_.push_back({o->hint.cue == DrawHint::Cue::Right ? EffectKind::Right : EffectKind::Wrong,
                          static_cast<float>(o->hint.cueX), static_cast<float>(o->hint.cueY), nowMs_});
    }
    now.emplace(o->id, Seen{o->x, o->y, o->assetClass, o->hint.role, o->hint.fuse, o->hint.cueCount});
  }
  for (const auto& [id, was] : seen_) {
    // A bomb gone with its fuse burnt through went off where it stood.
    if (!now.contains(id) && was.role == DrawHint::Role::Bomb && was.fuse >= 1.0) {
      effects_.push_back({EffectKind::Burst, static_cast<float>(was.x), static_cast<float>(was.y), nowMs_});
    }
  }
  seen_ = std::move(now);
}

void StageRenderer::drawEffects() {
  std::erase_if(effects_, [this](const Effect& e) {
    return nowMs_ < e.start || nowMs_ - e.start > (e.kind == EffectKind::Burst ? kBurstMs : kCueMs);
  });
  if (!effects_.empty()) animating_ = true;
  for (const Effect& e : effects_) {
    const float t = static_cast<float>(nowMs_ - e.start);
    if (e.kind == EffectKind::Burst) {
      // A flash that swells and fades, with rays flung out.
      const float k = t / static_cast<float>(kBurstMs);
      const float fade = 1.0f - k;
      fillCircle(e.x, e.y, 30 + 70 * k, 0xf39c34ffu, 0.8f * fade);
      fillCircle(e.x, e.y, 18 + 45 * k, 0xf7c948ffu, 0.9f * fade);
      fillCircle(e.x, e.y, 8 + 20 * k, 0xffffffffu, fade);
      for (int i = 0; i < 8; ++i) {
        const float a = kPi / 4 * static_cast<float>(i) + 0.3f;
        const float r0 = 20 + 60 * k, r1 = 40 + 90 * k;
        thickLine(e.x + r0 * std::cos(a), e.y + r0 * std::sin(a), e.x + r1 * std::cos(a), e.y + r1 * std::sin(a), 6,
                  0xe04848ffu, fade);
      }
      continue;
    }
    // A check or a cross in a disc, popping up and fading over the judged thing.
    const float k = t / static_cast<float>(kCueMs);
    const float fade = k < 0.7f ? 1.0f : (1.0f - k) / 0.3f;
    const float r = 26 + 8 * std::min(1.0f, k * 4);
    const float cx = e.x, cy = e.y - 20 * k;
    const bool right = e.kind == EffectKind::Right;
    fillCircle(cx, cy, r + 3, 0x1f2a44ffu, fade);
    fillCircle(cx, cy, r, right ? 0x3cb371ffu : 0xe04848ffu, fade);
    if (right) {
      thickLine(cx - r * 0.45f, cy, cx - r * 0.1f, cy + r * 0.35f, 7, kWhite, fade);
      thickLine(cx - r * 0.1f, cy + r * 0.35f, cx + r * 0.5f, cy - r * 0.35f, 7, kWhite, fade);
    } else {
      thickLine(cx - r * 0.4f, cy - r * 0.4f, cx + r * 0.4f, cy + r * 0.4f, 7, kWhite, fade);
      thickLine(cx - r * 0.4f, cy + r * 0.4f, cx + r * 0.4f, cy - r * 0.4f, 7, kWhite, fade);
    }
  }
}

void StageRenderer::fillCircle(float cx, float cy, float r, std::uint32_t rgba, float alpha) {
  const std::uint8_t a = scaledAlpha(rgba, alpha);
  if (!(r > 0) || a == 0) return;
  // A disc texture in its colour: a software renderer copies it many times
  // faster than it fills triangles or tints a texture. Its strength is kept
  // to 64 steps so the pulsing glows reuse a few dozen discs.
  const int diameter = std::max(2, static_cast<int>(std::lround(2 * r * pixelScale_)));
  const std::uint32_t strength = std::clamp((a + 2u) / 4u * 4u, 4u, 255u);
  const std::uint32_t colour = (rgba & 0xffffff00u) | strength;
  SDL_Texture* t = disc(diameter, colour);
  if (t == nullptr) return;
  const float size = (static_cast<float>(diameter) + 0.01f) / pixelScale_;
  const float half = static_cast<float>(diameter) / (2 * pixelScale_);
  const SDL_FRect dst{cx - half, cy - half, size, size};
  SDL_RenderCopyF(renderer_, t, nullptr, &dst);
}

SDL_Texture* StageRenderer::disc(int diameter, std::uint32_t rgba) {
  const auto key = std::make_pair(diameter, rgba);
  const auto it = discs_.find(key);
  if (it != discs_.end()) return it->second;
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
  discs_.emplace(key, t);
  return t;
}

void StageRenderer::dropDiscs() {
  for (auto& [key, t] : discs_) {
    if (t != nullptr) SDL_DestroyTexture(t);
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
