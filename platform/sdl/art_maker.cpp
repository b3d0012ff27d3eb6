#include "platform/sdl/art_maker.hpp"

#include <algorithm>

#include "platform/sdl/renderer_common.hpp"
#include "platform/sdl/art_surface.hpp"

namespace vh {

namespace {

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

}  // namespace

MadeArt rasteriseArt(const std::filesystem::path& file, int w, int h, bool cutPieces, const ArtPart& part) {
  MadeArt made;
  SDL_Surface* surface = loadArtSurface(file, w, h, part);
  if (surface == nullptr) return made;
  if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
    SDL_FreeSurface(surface);
    surface = argb;
  }
  // SVG art keeps its own shape when rasterised; in a box of another shape
  // it is stretched to the box, here once, so that every way of drawing it
  // (pieces, turned, whole) fills the box as the layout says.
  if (w > 0 && h > 0 && (surface->w != w || surface->h != h)) {
    if (SDL_Surface* boxed = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
      if (SDL_SoftStretchLinear(surface, nullptr, boxed, nullptr) == 0) {
        SDL_FreeSurface(surface);
        surface = boxed;
      } else {
        SDL_FreeSurface(boxed);
      }
    }
  }
  made.opaque = allOpaque(surface);
  if (cutPieces && !made.opaque) made.pieces = quickestArtPieces(surface);
  // An opaque picture in ARGB is already in the solid format, but for its
  // alpha byte (all 255, and ignored there): it is uploaded as it is, with no
  // second copy of it made (a screenful is 15 MB at 2560 x 1440).
  const Uint32 format = made.opaque ? renderer::kSolidFormat : renderer::kSeeThroughFormat;
  if (surface->format->format != format && !(made.opaque && surface->format->format == renderer::kSeeThroughFormat)) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
    SDL_FreeSurface(surface);
    surface = converted;
  }
  made.surface.reset(surface);
  return made;
}

ArtMaker::ArtMaker(unsigned threads, std::size_t roomBytes) : state_(std::make_shared<State>()) {
  state_->room = roomBytes;
  for (unsigned i = 0; i < std::max(1u, threads); ++i) {
    threads_.emplace_back([this](std::stop_token stop) { work(stop); });
  }
}

ArtMaker::~ArtMaker() {
  for (std::jthread& t : threads_) t.request_stop();
  state_->wake.notify_all();
  threads_.clear();  // joins
}

namespace {
std::size_t pixelBytes(const ArtMaker::Key& key) {
  const auto side = [](int pixels) { return static_cast<std::size_t>(std::max(pixels, 0)); };
  return side(std::get<1>(key)) * side(std::get<2>(key)) * 4;
}
}  // namespace

bool ArtMaker::nextFits() const {
  if (queue_.empty()) return false;
  const std::size_t held = state_->held, room = state_->room;
  // One alone always goes, or a picture larger than the room would never be made.
  return held == 0 || (held <= room && pixelBytes(queue_.front().key) <= room - held);
}

std::shared_ptr<void> ArtMaker::holdRoom(std::size_t bytes) {
  state_->held += bytes;
  // Given back from whichever thread lets the picture go, the maker gone or not.
  return {static_cast<void*>(state_.get()), [state = state_, bytes](void*) {
            {
              const std::lock_guard lock(state->mutex);
              state->held -= bytes;
            }
            state->wake.notify_all();
          }};
}

void ArtMaker::work(std::stop_token stop) {
  std::unique_lock lock(state_->mutex);
  while (!stop.stop_requested()) {
    if (!nextFits()) {
      state_->wake.wait(lock, stop, [this] { return nextFits(); });
      continue;
    }
    Job job = std::move(queue_.front());
    queue_.pop_front();
    ++making_[job.key];
    std::shared_ptr<void> room = holdRoom(pixelBytes(job.key));
    lock.unlock();
    MadeArt made = rasteriseArt(job.file, std::get<1>(job.key), std::get<2>(job.key), job.cutPieces, std::get<3>(job.key));
    made.room = std::move(room);
    lock.lock();
    if (--making_[job.key] == 0) making_.erase(job.key);
    const bool kept = done_.try_emplace(job.key, std::move(made)).second;
    done_cv_.notify_all();
    if (!kept) {
      // Made twice: the copy goes with the lock let go, as giving back its room takes it.
      lock.unlock();
      made = MadeArt{};
      lock.lock();
    }
  }
}

void ArtMaker::ask(const Key& key, std::filesystem::path file, bool cutPieces, bool now) {
  {
    const std::lock_guard lock(state_->mutex);
    if (done_.contains(key) || making_.contains(key)) return;
    const auto it = std::find_if(queue_.begin(), queue_.end(), [&key](const Job& j) { return j.key == key; });
    if (it != queue_.end()) {
      if (!now) return;
      Job job = std::move(*it);
      queue_.erase(it);
      queue_.push_front(std::move(job));
      return;
    }
    if (now) queue_.push_front(Job{key, std::move(file), cutPieces});
    else queue_.push_back(Job{key, std::move(file), cutPieces});
  }
  state_->wake.notify_one();
}

bool ArtMaker::asked(const Key& key) {
  const std::lock_guard lock(state_->mutex);
  return done_.contains(key) || making_.contains(key) ||
         std::any_of(queue_.begin(), queue_.end(), [&key](const Job& j) { return j.key == key; });
}

std::optional<MadeArt> ArtMaker::waitFor(const Key& key) {
  std::unique_lock lock(state_->mutex);
  const auto queued = std::find_if(queue_.begin(), queue_.end(), [&key](const Job& j) { return j.key == key; });
  if (queued != queue_.end()) {
    // Not started: made here at once rather than waited for behind others.
    Job job = std::move(*queued);
    queue_.erase(queued);
    lock.unlock();
    return rasteriseArt(job.file, std::get<1>(job.key), std::get<2>(job.key), job.cutPieces, std::get<3>(job.key));
  }
  if (!making_.contains(key) && !done_.contains(key)) return std::nullopt;
  done_cv_.wait(lock, [&] { return done_.contains(key); });
  auto node = done_.extract(key);
  return std::move(node.mapped());
}

std::vector<std::pair<ArtMaker::Key, MadeArt>> ArtMaker::collect() {
  const std::lock_guard lock(state_->mutex);
  std::vector<std::pair<Key, MadeArt>> done;
  for (auto& [key, made] : done_) done.emplace_back(key, std::move(made));
  done_.clear();
  return done;
}

std::size_t ArtMaker::outstanding() {
  const std::lock_guard lock(state_->mutex);
  std::size_t n = queue_.size() + done_.size();
  for (const auto& [key, count] : making_) n += static_cast<std::size_t>(count);
  return n;
}

void ArtMaker::setRoom(std::size_t bytes) {
  {
    const std::lock_guard lock(state_->mutex);
    if (state_->room == bytes) return;
    state_->room = bytes;
  }
  state_->wake.notify_all();
}

std::size_t ArtMaker::bytesHeld() {
  const std::lock_guard lock(state_->mutex);
  return state_->held;
}

}  // namespace vh
