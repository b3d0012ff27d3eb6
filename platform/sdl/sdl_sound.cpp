#include "platform/sdl/sdl_sound.hpp"

#include <algorithm>
#include <system_error>

namespace vh {

namespace {
constexpr int kChannels = 32;
constexpr int kMaxChannels = 128;
}  // namespace

std::uint32_t soundByteOffset(int offsetMs, int frequency, int bytesPerFrame) {
  if (offsetMs <= 0 || frequency <= 0 || bytesPerFrame <= 0) return 0;
  const std::int64_t frames = static_cast<std::int64_t>(offsetMs) * frequency / 1000;
  return static_cast<std::uint32_t>(std::min<std::int64_t>(frames * bytesPerFrame, UINT32_MAX));
}

SdlSound::SdlSound(std::filesystem::path assetDir) : assetDir_(std::move(assetDir)) {
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&frequency_, &format, &channels) == 0) {
    Mix_CloseAudio();
    return;
  }
  open_ = true;
  bytesPerFrame_ = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8;
  Mix_AllocateChannels(kChannels);
  views_.assign(kChannels, nullptr);
}

SdlSound::~SdlSound() {
  if (open_) Mix_HaltChannel(-1);
  for (Mix_Chunk* v : views_) {
    if (v != nullptr) Mix_FreeChunk(v);
  }
  for (auto& [name, c] : chunks_) {
    if (c != nullptr) Mix_FreeChunk(c);
  }
  if (open_) Mix_CloseAudio();
  Mix_Quit();
}

Mix_Chunk* SdlSound::chunk(const std::string& name) {
  if (!open_ || name.empty()) return nullptr;
  auto it = chunks_.find(name);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  for (const char* ext : {".ogg", ".wav"}) {
    const std::filesystem::path file = assetDir_ / "sounds" / (name + ext);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    c = Mix_LoadWAV(file.string().c_str());
    if (c != nullptr) break;
  }
  chunks_.emplace(name, c);
  return c;
}

void SdlSound::play(const std::string& name, int offsetMs, int loops) {
  Mix_Chunk* full = chunk(name);
  if (full == nullptr) return;
  const int repeats = std::max(0, loops - 1);
  Mix_Chunk* view = nullptr;
  Mix_Chunk* toPlay = full;
  const std::uint32_t offset = soundByteOffset(offsetMs, frequency_, bytesPerFrame_);
  if (offset > 0) {
    if (offset >= full->alen) return;  // started after its end: nothing left to hear
    view = Mix_QuickLoad_RAW(full->abuf + offset, full->alen - offset);
    if (view == nullptr) return;
    view->volume = full->volume;
    toPlay = view;
  }
  int ch = Mix_PlayChannel(-1, toPlay, repeats);
  if (ch < 0 && static_cast<int>(views_.size()) < kMaxChannels) {
    // Every channel busy: make room rather than drop the sound.
    const int more = std::min(kMaxChannels, static_cast<int>(views_.size()) * 2);
    Mix_AllocateChannels(more);
    views_.resize(static_cast<std::size_t>(more), nullptr);
    ch = Mix_PlayChannel(-1, toPlay, repeats);
  }
  if (ch < 0 || ch >= static_cast<int>(views_.size())) {
    if (view != nullptr) Mix_FreeChunk(view);
    return;
  }
  // The channel's previous view finished before the channel was free again.
  if (views_[ch] != nullptr) Mix_FreeChunk(views_[ch]);
  views_[ch] = view;
}

void SdlSound::stopAll() {
  if (open_) Mix_HaltChannel(-1);
}

void SdlSound::pauseAll() {
  if (open_) Mix_Pause(-1);
}

void SdlSound::resumeAll() {
  if (open_) Mix_Resume(-1);
}

}  // namespace vh
