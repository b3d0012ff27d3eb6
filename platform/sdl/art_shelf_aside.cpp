// The art shelf's pictures made on the art maker's threads: ahead of time in
// spare moments, side by side when a picture needs several at once, and
// copied into textures a band of rows at a time.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/sdl/art_shelf.hpp"
#include "platform/sdl/renderer_common.hpp"

namespace vh {

using namespace renderer;

namespace {
// Rows copied between two looks at the clock: a band of a full-screen
// picture at 2560 x 1440 is about a third of a megabyte.
constexpr int kUploadRows = 32;
}  // namespace

bool ArtShelf::uploadRows(Upload& u, int rows) {
  SDL_Surface* s = u.made.surface.get();
  if (s == nullptr) return true;
  if (u.texture == nullptr) {
    // Same bytes, alpha ignored: see rasteriseArt.
    static_assert(SDL_BYTESPERPIXEL(kSolidFormat) == 4 && SDL_PIXELORDER(kSolidFormat) == SDL_PACKEDORDER_XRGB &&
                  SDL_PIXELORDER(kSeeThroughFormat) == SDL_PACKEDORDER_ARGB);
    const Uint32 format = u.made.opaque ? kSolidFormat : s->format->format;
    u.texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
    if (u.texture == nullptr) return true;
  }
  const int end = std::min(s->h, u.row + std::max(1, rows));
  if (end > u.row) {
    const SDL_Rect band{0, u.row, s->w, end - u.row};
    const auto* pixels = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(u.row) * s->pitch;
    if (SDL_UpdateTexture(u.texture, &band, pixels, s->pitch) != 0) {
      SDL_DestroyTexture(u.texture);
      u.texture = nullptr;
      return true;
    }
  }
  u.row = end;
  return u.row >= s->h;
}

ArtShelf::ArtTexture& ArtShelf::keepUpload(Upload& u) {
  ArtTexture made;
  if (SDL_Surface* s = u.made.surface.get(); s != nullptr && u.texture != nullptr && u.row >= s->h) {
    made.texture = std::exchange(u.texture, nullptr);
    made.opaque = u.made.opaque;
    made.w = s->w, made.h = s->h;
    made.pieces = std::move(u.made.pieces);
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
  }
  if (u.texture != nullptr) SDL_DestroyTexture(std::exchange(u.texture, nullptr));
  u.made.surface.reset();
  u.made.room.reset();  // its pixels are gone: the maker may make more
  // Its room was counted when it was asked for.
  made.prepared = aside_.erase(u.key) > 0;
  made.lastUsed = drawCount_;
  // A broken file is kept as such, so it is not retried every frame.
  return artCache_.insert_or_assign(u.key, std::move(made)).first->second;
}

bool ArtShelf::prepareAside(const std::string& assetClass, float w, float h, std::size_t roomBytes,
                            const ArtPart& part) {
  const std::optional<ArtKey> key = artKey(assetClass, w, h, part);
  if (!key || std::get<1>(*key) == 0) return true;  // nothing to draw, or a bitmap, kept anyway
  if (aside_.contains(*key)) return true;
  const auto it = artCache_.find(*key);
  if (it != artCache_.end() && it->second.prepared) return true;
  const std::size_t bytes =
      static_cast<std::size_t>(std::get<1>(*key)) * static_cast<std::size_t>(std::get<2>(*key)) * 4;
  if (preparedBytes_ + bytes > roomBytes) return false;
  preparedBytes_ += bytes;
  ++preparedCount_;
  if (it != artCache_.end()) {
    it->second.prepared = true;  // drawn already: kept from now on
    return true;
  }
  aside_.insert(*key);
  maker_->ask(*key, artSource(assetClass).file, software_, false);
  return true;
}

bool ArtShelf::takeMadeAside(std::uint64_t until) {
  for (auto& [key, made] : maker_->collect()) {
    if (artCache_.contains(key)) continue;  // drawn meanwhile
    uploads_.push_back(Upload{key, std::move(made), nullptr, 0});
  }
  while (!uploads_.empty() && SDL_GetPerformanceCounter() < until) {
    Upload& u = uploads_.front();
    if (uploadRows(u, kUploadRows)) {
      keepUpload(u);
      uploads_.pop_front();
    }
  }
  return !uploads_.empty() || !aside_.empty();
}

std::size_t ArtShelf::askMissing(const std::vector<const DisplayObject*>& objects) {
  std::vector<Wanted> missing;
  if (waitless_) missing_.assign(objects.size(), false);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const DisplayObject* o = objects[i];
    if (!o->visible || o->assetClass.empty() || o->alpha <= 0) continue;
    if (o->kind != ObjectKind::Picture && o->kind != ObjectKind::Button) continue;
    float w = static_cast<float>(o->width * std::abs(o->scaleX)), h = static_cast<float>(o->height);
    if (!(w > 0) || !(h > 0)) continue;
    ArtPart part;
    if (catalogue_ != nullptr) {  // drawn with its bleed, as the painter puts it, as far as the screen shows it
      if (std::optional<Bleed> b = catalogue_->bleed(o->assetClass, w, h)) {
        if (o->scaleX < 0) std::swap(b->left, b->right);
        const auto left = static_cast<float>(o->left() - b->left), top = static_cast<float>(o->top() - b->top);
        w += static_cast<float>(b->left + b->right), h += static_cast<float>(b->top + b->bottom);
        if (o->scaleX >= 0 && hasMargins(o->assetClass)) part = partShown(left, top, w, h);
      }
    }
    const std::optional<ArtKey> key = artKey(o->assetClass, w, h, part);
    if (!key || artCache_.contains(*key)) continue;
    if (waitless_) missing_[i] = true;
    if (std::none_of(missing.begin(), missing.end(), [&key](const Wanted& m) { return m.key == *key; })) {
      missing.push_back({*key, &artSource(o->assetClass)});
    }
  }
  return askFor(missing);
}

std::size_t ArtShelf::askMissing(const PaintList& list) {
  std::vector<Wanted> missing;
  if (waitless_) missing_.assign(list.objectCount(), false);
  for (std::size_t i = 0; i < list.objectOpsEnd(); ++i) {
    const PaintOp& op = list.ops[i];
    if (op.kind != PaintOp::Kind::Art || op.textSize == 0) continue;
    const std::string assetClass(list.text(op));
    const std::optional<ArtKey> key = artKey(assetClass, op.w, op.h, partFor(op, assetClass));
    if (!key || artCache_.contains(*key)) continue;
    if (waitless_ && op.object < missing_.size()) missing_[op.object] = true;
    if (std::none_of(missing.begin(), missing.end(), [&key](const Wanted& m) { return m.key == *key; })) {
      missing.push_back({*key, &artSource(assetClass)});
    }
  }
  return askFor(missing);
}

std::size_t ArtShelf::askFor(std::vector<Wanted>& missing) {
  // Waited for, one alone is made on this thread when it is drawn.
  if (missing.size() >= 2 || waitless_) {
    for (const auto& [key, source] : missing) {
      const bool copying = std::any_of(uploads_.begin(), uploads_.end(), [&key](const Upload& u) { return u.key == key; });
      if (!copying) maker_->ask(key, source->file, software_, true);
    }
  }
  return missing.size();
}

bool ArtShelf::readyFor(const std::vector<const DisplayObject*>& objects, std::uint64_t until) {
  if (askMissing(objects) == 0) return true;
  takeMadeAside(until);
  return askMissing(objects) == 0;
}

void ArtShelf::dropArtAside() {
  for (Upload& u : uploads_) {
    if (u.texture != nullptr) SDL_DestroyTexture(u.texture);
  }
  uploads_.clear();
  aside_.clear();
}

}  // namespace vh
