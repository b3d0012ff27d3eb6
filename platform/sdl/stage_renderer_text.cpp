// The stage renderer's text: font families and the files found for them,
// the fonts opened, text drawn into textures and kept, and text fields.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/sdl/renderer_common.hpp"
#include "platform/sdl/stage_renderer.hpp"
#include "platform/sdl/text_tail.hpp"
#include "platform/core/text_fit.hpp"

namespace vh {

using namespace renderer;

namespace {

constexpr float kFieldInset = 8.0f;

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

void StageRenderer::drawText(const std::string& str, const TextStyle& style, std::uint32_t colour, const Box& box,
                             float alpha, bool wrap) {
  if (str.empty()) return;
  const int wrapWidth = wrap && box.w >= 1 ? static_cast<int>(box.w) : 0;
  // Wrapped text is fitted into its box: what does not fit is cut with an ellipsis.
  std::size_t maxLines = 0;
  if (wrapWidth > 0) {
    TTF_Font* f = font(style);
    if (f == nullptr) return;
    maxLines = linesThatFit(box.h, TTF_FontLineSkip(f));
  }
  const Text* t = text(str, style, colour, wrapWidth, maxLines);
  if (t == nullptr) return;
  const float tw = static_cast<float>(t->w), th = static_cast<float>(t->h);
  float x = box.x;
  if (style.align == TextAlign::Center) x = box.x + (box.w - tw) / 2;
  if (style.align == TextAlign::Right) x = box.x + box.w - tw;
  const SDL_FRect dst{std::round(x), std::round(box.y + (box.h - th) / 2), tw, th};
  SDL_SetTextureAlphaMod(t->texture, scaledAlpha(colour, alpha));
  SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
}

std::string StageRenderer::fitted(TTF_Font* f, const std::string& str, const TextStyle& style, int wrapWidth,
                                  std::size_t maxLines) {
  return joinLines(fitText(str, wrapWidth, maxLines, style.wrap, [f](std::string_view line) {
    int w = 0;
    const std::string s(line);
    return TTF_SizeUTF8(f, s.c_str(), &w, nullptr) == 0 ? static_cast<double>(w) : 1e9;
  }));
}

std::string StageRenderer::shownText(const std::string& str, const TextStyle& style, double w, double h) {
  TTF_Font* f = font(style);
  if (f == nullptr || w < 1) return str;
  return fitted(f, str, style, static_cast<int>(w), linesThatFit(h, TTF_FontLineSkip(f)));
}

void StageRenderer::drawTextField(const PaintOp& op, const std::string& entry, const Box& box) {
  const std::uint32_t colour = op.fill;
  const float room = std::max(0.0f, box.w - 2 * kFieldInset - 3);
  float end = box.x + kFieldInset;
  TextStyle oneLine = op.style;
  oneLine.align = TextAlign::Left;
  // A long entry shows its end, where the player is typing: only that much
  // is drawn, as a texture the whole entry would be far too wide.
  const std::string tail =
      entry.empty() ? std::string() : entry.substr(shownStart(op.object, entry, oneLine, static_cast<int>(std::ceil(room))));
  if (const Text* t = tail.empty() ? nullptr : text(tail, oneLine, colour, 0)) {
    const float shown = std::min(static_cast<float>(t->w), room);
    const SDL_Rect src{t->w - static_cast<int>(shown), 0, static_cast<int>(shown), t->h};
    const SDL_FRect dst{box.x + kFieldInset, std::round(box.y + (box.h - static_cast<float>(t->h)) / 2),
                        static_cast<float>(src.w), static_cast<float>(t->h)};
    SDL_SetTextureAlphaMod(t->texture, scaledAlpha(colour, op.alpha));
    SDL_RenderCopyF(renderer_, t->texture, &src, &dst);
    end = dst.x + dst.w;
  }
  if (op.caret) {
    TTF_Font* f = font(op.style);
    const float h = f != nullptr ? static_cast<float>(TTF_FontHeight(f)) : static_cast<float>(op.style.size);
    const SDL_Color c = sdlColour(colour, op.alpha);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect bar{end + 1, std::round(box.y + (box.h - h) / 2), 2, h};
    SDL_RenderFillRectF(renderer_, &bar);
  }
}

std::size_t StageRenderer::shownStart(std::uint32_t place, const std::string& entry, const TextStyle& style,
                                      int room) {
  TTF_Font* f = font(style);
  if (f == nullptr) return 0;
  FieldTail& tail = fieldTails_[place];
  tail.lastUsed = drawCount_;
  if (tail.font != f || tail.room != room || tail.text != entry) {
    tail.text = entry, tail.font = f, tail.room = room;
    tail.start = shownTailStart(entry, room, [&](std::size_t from) {
      int w = 0;
      return TTF_SizeUTF8(f, entry.c_str() + from, &w, nullptr) == 0 ? w : room;
    });
  }
  return tail.start;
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
                                               int wrapWidth, std::size_t maxLines) {
  // Alpha is applied when drawing, so fades reuse one texture.
  const std::uint32_t rgb = colour | 0xffu;
  TextKey key{str, style.font, style.size, style.bold, rgb, wrapWidth, style.align, maxLines, style.wrap};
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
  std::string shown = str;
  if (maxLines > 0) {
    shown = fitted(f, str, style, wrapWidth, maxLines);
    wrapWidth = 0;  // broken into lines already: SDL_ttf breaks only at the newlines
  }
  if (SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, shown.c_str(), sdlColour(rgb, 1.0f),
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

}  // namespace vh
