#include "platform/sdl/stage_renderer.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/stage.hpp"

namespace vh {

namespace {

constexpr std::uint32_t kNavy = 0x1f2a44ff;
constexpr std::uint32_t kSky = 0x4fa3e0ff;
constexpr std::uint32_t kWhite = 0xffffffff;
constexpr float kOutline = 3.0f;
constexpr float kFieldInset = 8.0f;

// Text unused for this many draws is let go; a scene change frees the old
// scene's text within a couple of seconds.
constexpr std::uint64_t kTextIdleDraws = 90;
constexpr std::size_t kMaxCachedTexts = 256;
// Art drawn at a size no longer used (a finished tween, an old window size)
// is let go the same way; a scene rarely shows more than ~60 pictures.
constexpr std::uint64_t kArtIdleDraws = 90;
constexpr std::size_t kMaxCachedArt = 192;
// Exactly the box's pixels: a texture the size of its box is copied, not
// resampled, which is sharper and far quicker for a software renderer.
int pixelsFor(float stagePixels, float scale) { return std::max(1, static_cast<int>(std::lround(stagePixels * scale))); }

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

std::uint8_t channel(std::uint32_t rgba, int shift) { return static_cast<std::uint8_t>((rgba >> shift) & 0xffu); }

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

std::vector<std::filesystem::path> fontFolders(const std::filesystem::path& assetDir) {
  return {assetDir / "fonts",
          "/usr/share/fonts/truetype/dejavu",
          "/usr/share/fonts/dejavu",
          "/usr/share/fonts/TTF",
          "/usr/share/fonts/truetype",
          "/usr/local/share/fonts"};
}

std::string findFont(const std::filesystem::path& assetDir, const char* file) {
  for (const auto& dir : fontFolders(assetDir)) {
    std::error_code ec;
    const auto candidate = dir / file;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
  }
  return {};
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

StageRenderer::StageRenderer(SDL_Renderer* renderer, std::filesystem::path assetDir, const AssetCatalogue* catalogue)
    : renderer_(renderer), assetDir_(std::move(assetDir)), catalogue_(catalogue) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);  // 0: no limit
  }
  ttfReady_ = TTF_Init() == 0;  // counted: every renderer pairs it with its own TTF_Quit
  if (ttfReady_) {
    regularFont_ = findFont(assetDir_, "DejaVuSans.ttf");
    boldFont_ = findFont(assetDir_, "DejaVuSans-Bold.ttf");
    if (regularFont_.empty()) regularFont_ = boldFont_;
  }
}

StageRenderer::~StageRenderer() {
  for (auto& [key, t] : textCache_) SDL_DestroyTexture(t.texture);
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
  // Letterbox bars black; the stage itself in the scene's colour. Both are
  // opaque, so drawn without blending, which a software renderer does far faster.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const std::uint32_t bg = display.background();
  SDL_SetRenderDrawColor(renderer_, channel(bg, 24), channel(bg, 16), channel(bg, 8), 255);
  const SDL_FRect stage{0, 0, static_cast<float>(kStageWidth), static_cast<float>(kStageHeight)};
  SDL_RenderFillRectF(renderer_, &stage);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  for (const DisplayObject* o : display.objects()) drawObject(*o, state);
  evictText();
  evictArt();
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
          SDL_Texture* tex = a->texture;
          const auto alphaMod = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
          SDL_SetTextureAlphaMod(tex, alphaMod);
          SDL_SetTextureBlendMode(tex, a->opaque && alphaMod == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
          const SDL_FRect dst{box.x, box.y, box.w, box.h};
          if (o.scaleX < 0) {
            SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, 0.0, nullptr, SDL_FLIP_HORIZONTAL);
          } else {
            SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
          }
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
  if (const Text* t = o.text.empty() ? nullptr : text(o.text, oneLine, colour, 0)) {
    // A long entry shows its end, where the player is typing.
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
    // A new window size: every SVG texture is the wrong size now.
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

const StageRenderer::ArtTexture* StageRenderer::art(const std::string& assetClass, float w, float h) {
  if (assetClass.empty()) return nullptr;
  const ArtSource& source = artSource(assetClass);
  if (source.kind == ArtKind::None) return nullptr;
  const bool svg = source.kind == ArtKind::Svg;
  int pw = svg ? pixelsFor(w, pixelScale_) : 0;
  int ph = svg ? pixelsFor(h, pixelScale_) : 0;
  if (svg && maxTexture_ > 0 && std::max(pw, ph) > maxTexture_) {
    // Past what the GPU takes: drawn a little soft rather than not at all.
    const double fit = static_cast<double>(maxTexture_) / std::max(pw, ph);
    pw = std::max(1, static_cast<int>(pw * fit)), ph = std::max(1, static_cast<int>(ph * fit));
  }
  const ArtKey key{assetClass, pw, ph};
  auto it = artCache_.find(key);
  if (it == artCache_.end()) {
    ArtTexture made;
    if (SDL_Surface* surface = loadArtSurface(source.file, pw, ph)) {
      made.opaque = allOpaque(surface);
      // In the renderer's own pixel order a copy needs no per-pixel swizzle.
      if (SDL_Surface* native = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
        SDL_FreeSurface(surface);
        surface = native;
      }
      made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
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
    // Bitmaps have one size only and are kept.
    if (std::get<1>(it->first) != 0 && it->second.lastUsed + kArtIdleDraws < drawCount_) {
      if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
      it = artCache_.erase(it);
    } else {
      ++it;
    }
  }
  while (artCache_.size() > kMaxCachedArt) {
    auto oldest = std::min_element(artCache_.begin(), artCache_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    if (oldest->second.texture != nullptr) SDL_DestroyTexture(oldest->second.texture);
    artCache_.erase(oldest);
  }
}

const FontFiles& StageRenderer::family(const std::string& name) {
  auto it = families_.find(name);
  if (it != families_.end()) return it->second;
  FontFiles files{regularFont_, boldFont_};
  if (!name.empty()) {
    const FontFiles& installed = installedFamily(assetDir_, name);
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
  if (!ttfReady_ || regularFont_.empty() || style.size <= 0) return nullptr;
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
    return &it->second;
  }
  TTF_Font* f = font(style);
  if (f == nullptr) return nullptr;
  TTF_SetFontWrappedAlign(f, style.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                             : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, str.c_str(), sdlColour(rgb, 1.0f),
                                                        static_cast<std::uint32_t>(wrapWidth));
  if (surface == nullptr) return nullptr;
  Text t;
  t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  t.w = surface->w;
  t.h = surface->h;
  t.lastUsed = drawCount_;
  SDL_FreeSurface(surface);
  if (t.texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  return &textCache_.emplace(std::move(key), t).first->second;
}

void StageRenderer::evictText() {
  for (auto it = textCache_.begin(); it != textCache_.end();) {
    if (it->second.lastUsed + kTextIdleDraws < drawCount_) {
      SDL_DestroyTexture(it->second.texture);
      it = textCache_.erase(it);
    } else {
      ++it;
    }
  }
  // Text that changes every frame (a running timer) could still pile up
  // within the idle window: keep the most recently used.
  while (textCache_.size() > kMaxCachedTexts) {
    auto oldest = std::min_element(textCache_.begin(), textCache_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    SDL_DestroyTexture(oldest->second.texture);
    textCache_.erase(oldest);
  }
}

}  // namespace vh
