#include "platform/sdl/sdl_sound.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>

#include "platform/sound/making_order.hpp"
#include "platform/sound/render.hpp"
#include "platform/sound/wav.hpp"

namespace vh {

namespace {
constexpr int kChannels = 32;
constexpr int kMaxChannels = 128;
// Every channel plays this much under full volume, so their sum never clips;
// the limiter on the mix brings it back up.
constexpr int kChannelVolume = MIX_MAX_VOLUME / synth::MixLimiter::kHeadroom;

void limitMix(void* limiter, Uint8* stream, int len) {
  static_cast<synth::MixLimiter*>(limiter)->process(
      std::span(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(len) / 2));
}

// SDL_mixer opens one device and does not say which: the one open and
// running just after it opened (SDL numbers at most 16 open devices).
SDL_AudioDeviceID mixerDevice() {
  for (SDL_AudioDeviceID id = 1; id <= 16; ++id) {
    if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return id;
  }
  return 0;
}
}  // namespace

void SdlSound::fade(int, void* stream, int len, void* fade) {
  auto* f = static_cast<ChannelFade*>(fade);
  const auto samples = std::span(static_cast<std::int16_t*>(stream), static_cast<std::size_t>(len) / 2);
  const auto channels = static_cast<std::size_t>(f->channels);
  const auto frames = static_cast<std::int64_t>(samples.size() / channels);
  if (f->in < synth::kStartFadeFrames) f->in = synth::fadeIn(samples, f->channels, f->in);
  const int out = f->out.load();
  // The last repeat ends mid-wave too (a tune's loop runs on into its
  // start): it fades out as a stop does, ending with it.
  const std::int64_t fadeFrom = f->left - synth::kStopFadeFrames;
  if (out < 0 && fadeFrom < frames) {
    const auto skip = static_cast<std::size_t>(std::max<std::int64_t>(0, fadeFrom));
    f->out.store(synth::fadeToSilence(samples.subspan(skip * channels), f->channels,
                                      static_cast<int>(std::max<std::int64_t>(0, -fadeFrom))));
  } else if (out >= 0) {
    f->out.store(synth::fadeToSilence(samples, f->channels, out));
  }
  f->left -= frames;
}

std::uint32_t soundByteOffset(int offsetMs, int frequency, int bytesPerFrame) {
  if (offsetMs <= 0 || frequency <= 0 || bytesPerFrame <= 0) return 0;
  const std::int64_t frames = static_cast<std::int64_t>(offsetMs) * frequency / 1000;
  return static_cast<std::uint32_t>(std::min<std::int64_t>(frames * bytesPerFrame, UINT32_MAX));
}

SdlSound::SdlSound() {
  // Every sound of the game is mono: asked for one channel, the mixer holds
  // half the samples, and SDL spreads them to the speakers.
  if (Mix_OpenAudio(synth::kSampleRate, MIX_DEFAULT_FORMAT, 1, 1024) != 0) return;
  if (Mix_QuerySpec(&frequency_, &format_, &channels_) == 0) {
    Mix_CloseAudio();
    return;
  }
  open_ = true;
  device_ = mixerDevice();
  running_ = device_ != 0;
  bytesPerFrame_ = channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format_)) / 8;
  mixChannels_ = Mix_AllocateChannels(kChannels);
  if (format_ == AUDIO_S16SYS) {
    limiter_ = synth::MixLimiter(channels_);
    Mix_Volume(-1, kChannelVolume);
    Mix_SetPostMix(limitMix, &limiter_);
  }
  // At start-up only the effects are made, first in the making order; the
  // tunes follow on their own thread (makeTunesAside), or when first played.
  for (const synth::SoundId id : synth::makingOrder()) {
    if (synth::soundDef(id).kind == synth::SoundKind::Effect) synthesise(id);
    else pending_.push_back(id);
  }
  rest();
}

void SdlSound::wake() {
  if (!open_ || running_ || device_ == 0) return;
  // Paused, the callback does not run: the limiter starts afresh from
  // silence, without the end of the last sound still in its look-ahead.
  if (format_ == AUDIO_S16SYS) limiter_ = synth::MixLimiter(channels_);
  SDL_PauseAudioDevice(device_, 0);
  running_ = true;
}

void SdlSound::rest() {
  if (!running_ || (!halted_ && Mix_Playing(-1) > 0)) return;
  SDL_PauseAudioDevice(device_, 1);
  running_ = false;
}

void SdlSound::makeTunesAside() {
  if (!open_ || maker_ != nullptr) return;
  std::vector<synth::SoundId> order;
  for (const synth::SoundId id : pending_) {
    if (!kept(id).made) order.push_back(id);
  }
  pending_.clear();
  maker_ = std::make_unique<TuneMaker>(std::move(order));
}

void SdlSound::haltFadedOut() {
  for (int ch = 0; ch < mixChannels_; ++ch) {
    ChannelFade& f = fades_[static_cast<std::size_t>(ch)];
    if (f.out.load() < synth::kStopFadeFrames) continue;
    Mix_HaltChannel(ch);
    f.out.store(-1);
  }
}

bool SdlSound::update() {
  haltFadedOut();
  rest();
  if (maker_ == nullptr) return false;
  for (TuneMaker::Made& tune : maker_->collect()) {
    if (!kept(tune.id).made) keep(tune.id, std::move(tune.sound));
  }
  if (!waiting_.empty()) {
    std::vector<HeldPlay> still;
    const std::vector<HeldPlay> waiting = std::move(waiting_);
    waiting_.clear();
    for (const HeldPlay& w : waiting) {
      if (kept(w.sound).made) play(w.sound, w.offsetMs, w.loops);
      else still.push_back(w);
    }
    waiting_ = std::move(still);
  }
  return maker_->busy();
}

void SdlSound::synthesise(synth::SoundId sound) { keep(sound, synth::renderSound(synth::soundDef(sound))); }

void SdlSound::useSamples(synth::SoundId sound, std::vector<std::int16_t> samples) {
  if (!open_) return;
  Kept& m = kept(sound);
  if (m.chunk != nullptr) Mix_FreeChunk(m.chunk);
  m = Kept{};
  keep(sound, synth::Rendered{.samples = std::move(samples), .tail = {}});
}

void SdlSound::keep(synth::SoundId sound, synth::Rendered rendered) {
  Kept& m = kept(sound);
  m.made = true;
  const std::vector<std::int16_t>& samples = rendered.samples;
  m.tail = std::move(rendered.tail);
  if (format_ == AUDIO_S16SYS && frequency_ == synth::kSampleRate && channels_ >= 1) {
    // Already the device's format but for its channels: copied out to them
    // and played from memory of our own, the exact size of the sound.
    const auto channels = static_cast<std::size_t>(channels_);
    std::vector<std::int16_t> pcm(samples.size() * channels);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      for (std::size_t c = 0; c < channels; ++c) pcm[i * channels + c] = samples[i];
    }
    m.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()), static_cast<Uint32>(pcm.size() * 2));
    if (m.chunk != nullptr) m.pcm = std::move(pcm);
    return;
  }
  const std::vector<std::uint8_t> wav = synth::wavBytes(samples, synth::kSampleRate);
  // SDL_mixer converts the WAV to the device's rate, format and channels.
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  m.chunk = rw == nullptr ? nullptr : Mix_LoadWAV_RW(rw, 1);
}

SdlSound::~SdlSound() {
  maker_.reset();
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
  }
  for (auto& [key, p] : partWays_) {
    if (p.chunk != nullptr) Mix_FreeChunk(p.chunk);
  }
  for (Kept& m : kept_) {
    if (m.chunk != nullptr) Mix_FreeChunk(m.chunk);
  }
  if (open_) Mix_CloseAudio();
}

Mix_Chunk* SdlSound::chunk(synth::SoundId sound) {
  if (!open_) return nullptr;
  // A tune wanted before its turn came is made now.
  if (!kept(sound).made) synthesise(sound);
  return kept(sound).chunk;
}

Mix_Chunk* SdlSound::startingAt(synth::SoundId sound, int offsetMs) {
  Mix_Chunk* full = chunk(sound);
  if (full == nullptr) return nullptr;
  const std::uint32_t offset = soundByteOffset(offsetMs, frequency_, bytesPerFrame_);
  if (offset == 0) return full;
  if (offset >= full->alen) return nullptr;  // started after its end: nothing left to hear
  const auto key = std::make_pair(sound, offset);
  auto it = partWays_.find(key);
  if (it != partWays_.end()) return it->second.chunk;

  const std::vector<std::int16_t>& tail = kept(sound).tail;
  const bool folds = format_ == AUDIO_S16SYS && frequency_ == synth::kSampleRate && !tail.empty() &&
                     offset != synth::loopStartFrame(synth::soundDef(sound)) * static_cast<std::size_t>(bytesPerFrame_);
  const std::uint32_t bytes = full->alen - offset;
  PartWay p;
  if (!folds) {
    // Started where its loop starts, a tune is its own samples from there: no
    // copy, a chunk that reads the whole tune's (a boss tune is over 1 MB).
    p.chunk = Mix_QuickLoad_RAW(full->abuf + offset, bytes);
  } else {
    // A copy: a loop started elsewhere than the tune's own loop start gets the
    // tail of its last bar folded in, as the loop start has it.
    p.samples.resize((bytes + 1) / 2);
    std::memcpy(p.samples.data(), full->abuf + offset, bytes);
    const auto ch = static_cast<std::size_t>(channels_);
    for (std::size_t i = 0; i < tail.size() && (i + 1) * ch <= p.samples.size(); ++i) {
      for (std::size_t c = 0; c < ch; ++c) {
        auto& v = p.samples[i * ch + c];
        v = static_cast<std::int16_t>(std::clamp(v + tail[i], -32768, 32767));
      }
    }
    p.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p.samples.data()), bytes);
  }
  if (p.chunk == nullptr) return nullptr;
  p.chunk->volume = full->volume;
  return partWays_.emplace(key, std::move(p)).first->second.chunk;
}

std::size_t SdlSound::partWayCopyBytes() const {
  std::size_t bytes = 0;
  for (const auto& [key, p] : partWays_) bytes += p.samples.size() * sizeof(std::int16_t);
  return bytes;
}

void SdlSound::dropSilentCopies() {
  for (auto it = partWays_.begin(); it != partWays_.end();) {
    bool playing = false;
    for (int ch = 0; ch < mixChannels_ && !playing; ++ch) {
      playing = Mix_Playing(ch) != 0 && Mix_GetChunk(ch) == it->second.chunk;
    }
    if (playing || it->second.samples.empty()) {
      ++it;
    } else {
      Mix_FreeChunk(it->second.chunk);
      it = partWays_.erase(it);
    }
  }
}

void SdlSound::play(synth::SoundId sound, int offsetMs, int loops) {
  if (maker_ != nullptr && !kept(sound).made) {
    // Started from its beginning (or the offset asked for) once made, a
    // frame or two late, rather than cut into part-way: a tune's first beat
    // and its bar lines stay where the game put them relative to its start.
    waiting_.push_back(HeldPlay{sound, offsetMs, loops});
    maker_->hurry(sound);
    return;
  }
  // Copies that no channel plays any more are let go, so they don't pile up
  // scene after scene.
  dropSilentCopies();
  Mix_Chunk* c = startingAt(sound, offsetMs);
  if (c == nullptr) return;
  const int ch = freeChannel();
  if (ch < 0) return;
  if (format_ == AUDIO_S16SYS) {
    Mix_UnregisterAllEffects(ch);
    ChannelFade& f = fades_[static_cast<std::size_t>(ch)];
    f.channels = channels_;
    f.in = 0;
    // A sound too short to fade out at its end is left as it is.
    const std::int64_t frames = static_cast<std::int64_t>(c->alen / static_cast<Uint32>(bytesPerFrame_)) * timesPlayed(loops);
    f.left = frames >= 2 * synth::kStopFadeFrames ? frames : std::numeric_limits<std::int64_t>::max();
    f.out.store(-1);
    Mix_RegisterEffect(ch, fade, nullptr, &f);
  }
  wake();
  Mix_PlayChannel(ch, c, timesPlayed(loops) - 1);
}

int SdlSound::freeChannel() {
  for (int ch = 0; ch < mixChannels_; ++ch) {
    if (Mix_Playing(ch) == 0) return ch;
  }
  if (mixChannels_ >= kMaxChannels) return -1;
  // Every channel busy: make room rather than drop the sound.
  const int first = mixChannels_;
  mixChannels_ = Mix_AllocateChannels(std::min(kMaxChannels, mixChannels_ * 2));
  if (format_ == AUDIO_S16SYS) Mix_Volume(-1, kChannelVolume);
  return first < mixChannels_ ? first : -1;
}

void SdlSound::stopAll() {
  waiting_.clear();
  if (!open_) return;
  if (format_ != AUDIO_S16SYS || halted_) {
    // Nothing is heard while halted, and without the effect no fade: at once.
    Mix_HaltChannel(-1);
  } else {
    // Cut off mid-wave a sound clicks: each fades out, and update() halts
    // it once silent.
    for (int ch = 0; ch < mixChannels_; ++ch) {
      // Unless it is fading out already (the end of its last repeat).
      int notStopping = -1;
      if (Mix_Playing(ch) != 0) fades_[static_cast<std::size_t>(ch)].out.compare_exchange_strong(notStopping, 0);
    }
  }
  rest();
}

void SdlSound::pauseAll() {
  if (!open_) return;
  Mix_Pause(-1);
  halted_ = true;
  rest();
}

void SdlSound::resumeAll() {
  if (!open_) return;
  halted_ = false;
  Mix_Resume(-1);
  if (Mix_Playing(-1) > 0) wake();
}

}  // namespace vh
