#include "platform/web/web_sound.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>

#include "platform/sound/render.hpp"

namespace vh {

namespace {

EM_JS(void, vh_js_sound_add,
      (const char* name, const std::int16_t* samples, int count, int rate, const std::int16_t* tail, int tailCount,
       int loopStart),
      {
        Module.vh.audio.add(UTF8ToString(name), HEAP16.subarray(samples >> 1, (samples >> 1) + count), rate,
                            HEAP16.subarray(tail >> 1, (tail >> 1) + tailCount), loopStart);
      });
EM_JS(void, vh_js_sound_play, (const char* name, int offsetMs, int times), {
  Module.vh.audio.play(UTF8ToString(name), offsetMs, times);
});
EM_JS(void, vh_js_sound_stop_all, (), { Module.vh.audio.stopAll(); });
EM_JS(void, vh_js_sound_pause, (int paused), { Module.vh.audio.pause(paused !== 0); });

}  // namespace

WebSound::WebSound() {
  for (const synth::SoundDef& def : synth::soundTable()) {
    if (def.kind == synth::SoundKind::Effect) continue;  // made by startHeld()
    if (def.name == "hereitcomes") {
      pending_.emplace(pending_.begin(), def.name);  // the screens after the title play it first
    } else {
      pending_.emplace_back(def.name);
    }
  }
}

bool WebSound::startHeld() {
  if (!holding_) return false;
  holding_ = false;
  bool madeAny = false;
  for (const synth::SoundDef& def : synth::soundTable()) {
    const std::string name(def.name);
    if (def.kind == synth::SoundKind::Effect && std::find(made_.begin(), made_.end(), name) == made_.end()) {
      madeAny = make(name) || madeAny;
    }
  }
  const std::vector<HeldPlay> held = std::move(held_);
  held_.clear();
  for (const HeldPlay& h : held) play(h.name, h.offsetMs, h.loops);
  return madeAny || !held.empty();
}

bool WebSound::make(const std::string& name) {
  const synth::SoundDef* def = synth::findSound(name);
  if (def == nullptr) return false;
  // A tune's tail goes too: a loop started at another bar line than its own
  // loop start gets it folded in there, as on the desktop (synth::loopFrom).
  const synth::Rendered sound = synth::renderSound(*def);
  vh_js_sound_add(name.c_str(), sound.samples.data(), static_cast<int>(sound.samples.size()), synth::kSampleRate,
                  sound.tail.data(), static_cast<int>(sound.tail.size()),
                  def->kind == synth::SoundKind::Music ? static_cast<int>(synth::loopStartFrame(*def)) : 0);
  made_.push_back(name);
  std::erase(pending_, name);
  return true;
}

bool WebSound::prepareNext() {
  if (pending_.empty()) return false;
  make(pending_.front());
  return !pending_.empty();
}

void WebSound::play(const std::string& name, int offsetMs, int loops) {
  if (holding_ && synth::findSound(name) != nullptr) {
    held_.push_back(HeldPlay{name, offsetMs, loops});
    return;
  }
  if (std::find(made_.begin(), made_.end(), name) == made_.end() && !make(name)) return;
  vh_js_sound_play(name.c_str(), offsetMs, timesPlayed(loops));
}

void WebSound::stopAll() {
  held_.clear();
  vh_js_sound_stop_all();
}
void WebSound::pauseAll() { vh_js_sound_pause(1); }
void WebSound::resumeAll() { vh_js_sound_pause(0); }

}  // namespace vh
