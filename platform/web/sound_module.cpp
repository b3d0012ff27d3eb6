// The browser's sound module (sound.wasm), apart from the game's: the
// synthesiser, which makes every sound in a worker off the page's thread
// (sound_worker.js), and the mix limiter, which runs in the page's audio
// worklet (mix_worklet.js). No emscripten glue: plain exports, so both load
// it with WebAssembly alone.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/sound/making_order.hpp"
#include "platform/sound/mix_limiter.hpp"
#include "platform/sound/render.hpp"
#include "platform/sound/sound_table.hpp"

namespace {

// The sound made last, as Web Audio takes it: float samples, full scale 1.
struct Made {
  std::vector<float> samples, tail;
  int loopStart = 0;
};
Made made;

std::vector<float> toFloat(const std::vector<std::int16_t>& pcm) {
  std::vector<float> out(pcm.size());
  std::transform(pcm.begin(), pcm.end(), out.begin(), [](std::int16_t v) { return static_cast<float>(v) / 32768.0f; });
  return out;
}

vh::synth::MixLimiter* limiter = nullptr;
std::vector<float> mixBlock;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int vh_sound_rate() { return vh::synth::kSampleRate; }
EMSCRIPTEN_KEEPALIVE int vh_sound_count() { return static_cast<int>(vh::synth::kSoundCount); }

// The making order, the desktop's own: the i-th sound to make.
EMSCRIPTEN_KEEPALIVE int vh_sound_order(int i) {
  static const std::vector<vh::synth::SoundId> order = vh::synth::makingOrder();
  return i >= 0 && i < static_cast<int>(order.size()) ? static_cast<int>(vh::synth::soundIndex(order[i])) : -1;
}

EMSCRIPTEN_KEEPALIVE int vh_sound_is_effect(int id) {
  return vh::synth::soundDef(static_cast<vh::synth::SoundId>(id)).kind == vh::synth::SoundKind::Effect ? 1 : 0;
}

// The sound's name, as the game's records and the page's tests know it; its length in name_length.
EMSCRIPTEN_KEEPALIVE const char* vh_sound_name(int id) {
  return vh::synth::soundDef(static_cast<vh::synth::SoundId>(id)).name.data();
}
EMSCRIPTEN_KEEPALIVE int vh_sound_name_length(int id) {
  return static_cast<int>(vh::synth::soundDef(static_cast<vh::synth::SoundId>(id)).name.size());
}

// Makes the sound by its place in the table; its samples, its tail and
// where its loop starts are read below until the next is made.
EMSCRIPTEN_KEEPALIVE int vh_sound_make(int id) {
  const vh::synth::SoundDef& def = vh::synth::soundDef(static_cast<vh::synth::SoundId>(id));
  const vh::synth::Rendered rendered = vh::synth::renderSound(def);
  made.samples = toFloat(rendered.samples);
  made.tail = toFloat(rendered.tail);
  made.loopStart = def.kind == vh::synth::SoundKind::Music ? static_cast<int>(vh::synth::loopStartFrame(def)) : 0;
  return static_cast<int>(made.samples.size());
}
EMSCRIPTEN_KEEPALIVE const float* vh_sound_samples() { return made.samples.data(); }
EMSCRIPTEN_KEEPALIVE const float* vh_sound_tail() { return made.tail.data(); }
EMSCRIPTEN_KEEPALIVE int vh_sound_tail_length() { return static_cast<int>(made.tail.size()); }
EMSCRIPTEN_KEEPALIVE int vh_sound_loop_start() { return made.loopStart; }

// The mix limiter (one, mono): the sounds are mixed 1/headroom as loud and
// the limiter brings the sum back up, as the desktop's mixer does.
EMSCRIPTEN_KEEPALIVE int vh_mix_headroom() { return vh::synth::MixLimiter::kHeadroom; }
EMSCRIPTEN_KEEPALIVE int vh_mix_delay_frames() { return static_cast<int>(vh::synth::MixLimiter::kDelayFrames); }
// Where the page puts a block of up to `frames` samples to limit.
EMSCRIPTEN_KEEPALIVE float* vh_mix_block(int frames) {
  if (limiter == nullptr) limiter = new vh::synth::MixLimiter(1);
  if (static_cast<int>(mixBlock.size()) < frames) mixBlock.resize(static_cast<std::size_t>(frames));
  return mixBlock.data();
}
// Limits the first `frames` samples of the block in place (2 ms late).
EMSCRIPTEN_KEEPALIVE void vh_mix_limit(int frames) {
  if (limiter == nullptr || frames <= 0) return;
  limiter->process(std::span<float>(mixBlock.data(), std::min(mixBlock.size(), static_cast<std::size_t>(frames))));
}

}
