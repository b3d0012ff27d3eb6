#include "platform/sdl/sdl_sound.hpp"

#include <algorithm>
#include <cstring>
#include <span>
#include <system_error>

#include "platform/synth/render.hpp"
#include "platform/synth/wav.hpp"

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
  // Every sound of the game is mono: asked for one channel, the mixer holds
  // half the samples, and SDL spreads them to the speakers.
  if (Mix_OpenAudio(synth::kSampleRate, MIX_DEFAULT_FORMAT, 1, 1024) != 0) return;
  if (Mix_QuerySpec(&frequency_, &format_, &channels_) == 0) {
    Mix_CloseAudio();
    return;
  }
  open_ = true;
  bytesPerFrame_ = channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format_)) / 8;
  mixChannels_ = Mix_AllocateChannels(kChannels);
  loadSynthesised();
}

// The synthesiser's levels already leave room for several sounds at once, so
// every channel plays at full volume. At start-up only the short effects are
// made; the tunes follow while the game is idle (prepareNext), the one the
// screens after the title play first, or when first played.
void SdlSound::loadSynthesised() {
  for (const synth::SoundDef& def : synth::soundTable()) {
    if (def.kind == synth::SoundKind::Effect) {
      synthesise(def);
    } else if (def.name == "hereitcomes") {
      pending_.emplace(pending_.begin(), def.name);
    } else {
      pending_.emplace_back(def.name);
    }
  }
}

bool SdlSound::startHeldTunes() {
  holdTunes_ = false;
  const std::vector<HeldPlay> held = std::move(held_);
  held_.clear();
  for (const HeldPlay& h : held) play(h.name, h.offsetMs, h.loops);
  return !held.empty();
}

void SdlSound::synthesise(const synth::SoundDef& def) {
  const std::vector<std::int16_t> samples = synth::render(def);
  if (format_ == AUDIO_S16SYS && frequency_ == synth::kSampleRate && channels_ >= 1) {
    // Already the device's format but for its channels: copied out to them
    // and played from memory of our own, the exact size of the sound.
    const auto channels = static_cast<std::size_t>(channels_);
    std::vector<std::int16_t> pcm(samples.size() * channels);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      for (std::size_t c = 0; c < channels; ++c) pcm[i * channels + c] = samples[i];
    }
    Mix_Chunk* c = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()), static_cast<Uint32>(pcm.size() * 2));
    if (c != nullptr) {
      pcm_[std::string(def.name)] = std::move(pcm);
      chunks_[std::string(def.name)] = c;
    }
    return;
  }
  const std::vector<std::uint8_t> wav = synth::wavBytes(samples, synth::kSampleRate);
  // SDL_mixer converts the WAV to the device's rate, format and channels.
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  Mix_Chunk* c = rw == nullptr ? nullptr : Mix_LoadWAV_RW(rw, 1);
  if (c != nullptr) chunks_[std::string(def.name)] = c;
}

bool SdlSound::prepareNext() {
  while (!pending_.empty()) {
    const std::string name = pending_.front();
    pending_.erase(pending_.begin());
    if (chunks_.contains(name)) continue;  // played early and made then
    if (const synth::SoundDef* def = synth::findSound(name)) synthesise(*def);
    break;
  }
  return !pending_.empty();
}

SdlSound::~SdlSound() {
  if (open_) Mix_HaltChannel(-1);
  for (auto& [key, p] : partWays_) {
    if (p.chunk != nullptr) Mix_FreeChunk(p.chunk);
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
  // A tune wanted before its turn came is made now.
  if (const synth::SoundDef* def = synth::findSound(name)) {
    synthesise(*def);
    it = chunks_.find(name);
    if (it != chunks_.end()) return it->second;
  }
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

Mix_Chunk* SdlSound::startingAt(const std::string& name, int offsetMs) {
  Mix_Chunk* full = chunk(name);
  if (full == nullptr) return nullptr;
  const std::uint32_t offset = soundByteOffset(offsetMs, frequency_, bytesPerFrame_);
  if (offset == 0) return full;
  if (offset >= full->alen) return nullptr;  // started after its end: nothing left to hear
  const auto key = std::make_pair(name, offset);
  auto it = partWays_.find(key);
  if (it != partWays_.end()) return it->second.chunk;

  // A copy, so its first moments can fade in: a sound cut open part-way would
  // start with a click.
  PartWay p;
  const std::uint32_t bytes = full->alen - offset;
  p.samples.resize((bytes + 1) / 2);
  std::memcpy(p.samples.data(), full->abuf + offset, bytes);
  if (format_ == AUDIO_S16SYS) synth::fadeIn(std::span(p.samples).first(bytes / 2), channels_);
  p.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p.samples.data()), bytes);
  if (p.chunk == nullptr) return nullptr;
  p.chunk->volume = full->volume;
  return partWays_.emplace(key, std::move(p)).first->second.chunk;
}

void SdlSound::play(const std::string& name, int offsetMs, int loops) {
  if (holdTunes_ && open_ && !chunks_.contains(name) && synth::findSound(name) != nullptr) {
    held_.push_back(HeldPlay{name, offsetMs, loops});
    return;
  }
  Mix_Chunk* c = startingAt(name, offsetMs);
  if (c == nullptr) return;
  const int repeats = timesPlayed(loops) - 1;
  int ch = Mix_PlayChannel(-1, c, repeats);
  if (ch < 0 && mixChannels_ < kMaxChannels) {
    // Every channel busy: make room rather than drop the sound.
    mixChannels_ = Mix_AllocateChannels(std::min(kMaxChannels, mixChannels_ * 2));
    Mix_PlayChannel(-1, c, repeats);
  }
}

void SdlSound::stopAll() {
  held_.clear();
  if (open_) Mix_HaltChannel(-1);
}

void SdlSound::pauseAll() {
  if (open_) Mix_Pause(-1);
}

void SdlSound::resumeAll() {
  if (open_) Mix_Resume(-1);
}

}  // namespace vh
