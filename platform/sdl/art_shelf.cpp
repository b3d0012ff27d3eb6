// The art shelf: where a class's picture comes from, drawing it at the
// output's pixel size, keeping it, making it ahead and letting it go.
#include "platform/sdl/art_shelf.hpp"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/sdl/art_ahead.hpp"
#include "platform/sdl/renderer_common.hpp"

namespace vh {

using namespace renderer;

ArtShelf::ArtShelf(SDL_Renderer* renderer, std::filesystem::path assetDir, bool software, int maxTexture)
    : renderer_(renderer), assetDir_(std::move(assetDir)), software_(software), maxTexture_(maxTexture) {
  // Pictures are made beside the game's thread, on up to three cores of the rest.
  const unsigned cores = std::thread::hardware_concurrency();
  maker_ = std::make_unique<ArtMaker>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u));
}

ArtShelf::~ArtShelf() {
  maker_.reset();
  dropArtAside();
  for (auto& [key, a] : artCache_) {
    if (a.texture != nullptr) SDL_DestroyTexture(a.texture);
  }
}

void ArtShelf::setPixelScale(float scale) {
  if (scale != scale_) {
    // A new window size: every SVG texture is the wrong size now, those made
    // ahead too.
    preparedBytes_ = 0;
    preparedCount_ = 0;
    dropArtAside();
    for (auto it = artCache_.begin(); it != artCache_.end();) {
      if (std::get<1>(it->first) != 0) {
        if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
        it = artCache_.erase(it);
      } else {
        ++it;
      }
    }
    scale_ = scale;
  }
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  maker_->setRoom(artInFlightBytes(outW, outH));
}

void ArtShelf::clear(bool keepMadeAhead) {
  for (auto it = artCache_.begin(); it != artCache_.end();) {
    if (keepMadeAhead && it->second.prepared) {
      ++it;
      continue;
    }
    if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
    it = artCache_.erase(it);
  }
  if (!keepMadeAhead) {
    preparedBytes_ = 0, preparedCount_ = 0;
    dropArtAside();
  }
}

std::size_t ArtShelf::textureBytes() const {
  std::size_t bytes = 0;
  for (const auto& [key, a] : artCache_) {
    int w = 0, h = 0;
    if (a.texture != nullptr && SDL_QueryTexture(a.texture, nullptr, nullptr, &w, &h) == 0) {
      bytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    }
  }
  return bytes;
}

const ArtShelf::ArtSource& ArtShelf::artSource(const std::string& assetClass) {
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

ArtPart ArtShelf::partShown(float x, float y, float w, float h) const {
  // Where the picture's pixels land on the output, as a draw puts them.
  const int left = static_cast<int>(std::floor(static_cast<float>(fit_.x) + x * scale_ + 1e-3f));
  const int top = static_cast<int>(std::floor(static_cast<float>(fit_.y) + y * scale_ + 1e-3f));
  const int pw = pixelsFor(w, scale_), ph = pixelsFor(h, scale_);
  const int x0 = std::max(0, -left), y0 = std::max(0, -top);
  const int x1 = std::min(pw, fit_.w - left), y1 = std::min(ph, fit_.h - top);
  if (x1 <= x0 || y1 <= y0 || (x0 == 0 && y0 == 0 && x1 == pw && y1 == ph)) return {};
  return ArtPart{pw, ph, x0, y0, x1 - x0, y1 - y0};
}

std::optional<ArtShelf::ArtKey> ArtShelf::artKey(const std::string& assetClass, float w, float h, const ArtPart& part) {
  if (assetClass.empty()) return std::nullopt;
  const ArtSource& source = artSource(assetClass);
  if (source.kind == ArtKind::None) return std::nullopt;
  const bool svg = source.kind == ArtKind::Svg;
  // A part is made at its own pixels, of a picture of the box's.
  if (svg && !part.whole() && part.fullW == pixelsFor(w, scale_) && part.fullH == pixelsFor(h, scale_)) {
    return ArtKey{assetClass, part.w, part.h, part};
  }
  int pw = svg ? pixelsFor(w, scale_) : 0;
  int ph = svg ? pixelsFor(h, scale_) : 0;
  if (svg && maxTexture_ > 0 && std::max(pw, ph) > maxTexture_) {
    // Past what the GPU takes: drawn a little soft rather than not at all.
    const double fit = static_cast<double>(maxTexture_) / std::max(pw, ph);
    pw = std::max(1, static_cast<int>(pw * fit)), ph = std::max(1, static_cast<int>(ph * fit));
  }
  return ArtKey{assetClass, pw, ph, ArtPart{}};
}

bool ArtShelf::prepare(const std::string& assetClass, float w, float h, std::size_t roomBytes, const ArtPart& part) {
  const std::optional<ArtKey> key = artKey(assetClass, w, h, part);
  if (!key || std::get<1>(*key) == 0) return true;  // nothing to draw, or a bitmap, kept anyway
  const auto it = artCache_.find(*key);
  if ((it != artCache_.end() && it->second.prepared) || aside_.contains(*key)) return true;
  const std::size_t bytes =
      static_cast<std::size_t>(std::get<1>(*key)) * static_cast<std::size_t>(std::get<2>(*key)) * 4;
  if (preparedBytes_ + bytes > roomBytes) return false;
  const std::uint64_t lastUsed = it != artCache_.end() ? it->second.lastUsed : 0;
  if (art(assetClass, w, h, part) == nullptr && !artCache_.contains(*key)) return true;
  ArtTexture& made = artCache_.at(*key);
  made.lastUsed = std::max(lastUsed, made.lastUsed);
  made.prepared = true;
  preparedBytes_ += bytes;
  ++preparedCount_;
  return true;
}

const ArtShelf::ArtTexture* ArtShelf::art(const std::string& assetClass, float w, float h, const ArtPart& part) {
  const std::optional<ArtKey> found = artKey(assetClass, w, h, part);
  if (!found) return nullptr;
  const ArtKey& key = *found;
  const ArtSource& source = artSource(assetClass);
  const int pw = std::get<1>(key), ph = std::get<2>(key);
  auto it = artCache_.find(key);
  artLeftOut_ = false;
  if (it == artCache_.end() && waitless_) {
    // Not waited for: asked of the maker, and left out until made.
    const bool copying = std::any_of(uploads_.begin(), uploads_.end(), [&key](const Upload& u) { return u.key == key; });
    if (!copying) maker_->ask(key, source.file, software_, true);
    artLeftOut_ = true;
    return nullptr;
  }
  if (it == artCache_.end()) {
    // Made aside and being copied, being made on the maker's threads (waited
    // for), or made here and now.
    const auto upload = std::find_if(uploads_.begin(), uploads_.end(), [&key](const Upload& u) { return u.key == key; });
    if (upload != uploads_.end()) {
      uploadRows(*upload, upload->made.surface != nullptr ? upload->made.surface->h : 0);
      keepUpload(*upload);
      uploads_.erase(upload);
    } else {
      Upload u{key, {}, nullptr, 0};
      if (std::optional<MadeArt> made = maker_->waitFor(key)) u.made = std::move(*made);
      else u.made = rasteriseArt(source.file, pw, ph, software_, std::get<3>(key));
      uploadRows(u, u.made.surface != nullptr ? u.made.surface->h : 0);
      keepUpload(u);
    }
    it = artCache_.find(key);
  }
  it->second.lastUsed = drawCount_;
  return it->second.texture != nullptr ? &it->second : nullptr;
}

void ArtShelf::evict() {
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
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const std::size_t mostLoose = looseArtBytes(outW, outH);
  std::size_t loose = 0;
  for (const auto& [key, a] : artCache_) {
    if (!a.prepared) loose += static_cast<std::size_t>(a.w) * static_cast<std::size_t>(a.h) * 4;
  }
  while (loose > mostLoose) {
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

void ArtShelf::dropWhatTheSceneLeft() {
  for (auto it = artCache_.begin(); it != artCache_.end();) {
    if (std::get<1>(it->first) != 0 && !it->second.prepared && it->second.lastUsed < drawCount_) {
      if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
      it = artCache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace vh
