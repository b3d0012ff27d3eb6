#include "platform/web/web_sound.hpp"

#include <emscripten.h>

#include <cstdint>
#include <string>

#include "platform/sound/making_order.hpp"
#include "platform/sound/render.hpp"

namespace vh {

namespace {

EM_JS(void, vh_js_sound_add,
      (int id, const char* name, const std::int16_t* samples, int count, int rate, const std::int16_t* tail,
       int tailCount, int loopStart),
      {
        Module.vh.audio.add(id, UTF8ToString(name), HEAP16.subarray(samples >> 1, (samples >> 1) + count), rate,
                            HEAP16.subarray(tail >> 1, (tail >> 1) + tailCount), loopStart);
      });
EM_JS(void, vh_js_sound_play, (int id, int offsetMs, int times), { Module.vh.audio.play(id, offsetMs, times); });
EM_JS(void, vh_js_sound_stop_all, (), { Module.vh.audio.stopAll(); });
EM_JS(void, vh_js_sound_pause, (int paused), { Module.vh.audio.pause(paused !== 0); });

int pageId(synth::SoundId sound) { return static_cast<int>(synth::soundIndex(sound)); }

}  // namespace

WebSound::WebSound() : order_(synth::makingOrder()) {}

bool WebSound::startHeld() {
  if (!holding_) return false;
  holding_ = false;
  bool madeAny = false;
  // The effects, first in the making order.
  for (const synth::SoundId id : order_) {
    if (synth::soundDef(id).kind != synth::SoundKind::Effect) break;
    if (made(id)) continue;
    make(id);
    madeAny = true;
  }
  const std::vector<HeldPlay> held = std::move(held_);
  held_.clear();
  for (const HeldPlay& h : held) play(h.sound, h.offsetMs, h.loops);
  return madeAny || !held.empty();
}

void WebSound::make(synth::SoundId sound) {
  const synth::SoundDef& def = synth::soundDef(sound);
  // A tune's tail goes too: a loop started at another bar line than its own
  // loop start gets it folded in there, as on the desktop (synth::loopFrom).
  const synth::Rendered rendered = synth::renderSound(def);
  const std::string name(def.name);  // what the page's tests and sounds() show
  vh_js_sound_add(pageId(sound), name.c_str(), rendered.samples.data(), static_cast<int>(rendered.samples.size()),
                  synth::kSampleRate, rendered.tail.data(), static_cast<int>(rendered.tail.size()),
                  def.kind == synth::SoundKind::Music ? static_cast<int>(synth::loopStartFrame(def)) : 0);
  made_[synth::soundIndex(sound)] = true;
}

void WebSound::skipMade() {
  while (next_ < order_.size() && made(order_[next_])) ++next_;
}

bool WebSound::prepareNext() {
  skipMade();
  if (next_ == order_.size()) return false;
  make(order_[next_]);
  skipMade();
  return next_ < order_.size();
}

void WebSound::play(synth::SoundId sound, int offsetMs, int loops) {
  if (holding_) {
    held_.push_back(HeldPlay{sound, offsetMs, loops});
    return;
  }
  if (!made(sound)) make(sound);
  vh_js_sound_play(pageId(sound), offsetMs, timesPlayed(loops));
}

void WebSound::stopAll() {
  held_.clear();
  vh_js_sound_stop_all();
}
void WebSound::pauseAll() { vh_js_sound_pause(1); }
void WebSound::resumeAll() { vh_js_sound_pause(0); }

}  // namespace vh
