/*
 * Passes the game's sound requests to the page's audio object and keeps those that cannot play
 * yet. A request meets up to two gates in play(): before startHeld() it is parked in held_, and
 * after that a sound not yet made is parked in waiting_ until arrived() names it. Loop counts are
 * stored as asked and turned into times played only when the page is called.
 */
#include "platform/web/web_sound.hpp"

#include <emscripten.h>

#include "platform/sound/mix_limiter.hpp"
#include "platform/sound/sound_table.hpp"
#include "platform/sound/voice.hpp"

namespace vh {

namespace {

EM_JS(void, vh_js_sound_setup, (int rate, int headroom, int count), { Module.vh.audio.setup(rate, headroom, count); });
EM_JS(void, vh_js_sound_start, (), { Module.vh.audio.start(); });
EM_JS(void, vh_js_sound_hurry, (int id), { Module.vh.audio.hurry(id); });
EM_JS(void, vh_js_sound_play, (int id, int offsetMs, int times), { Module.vh.audio.play(id, offsetMs, times); });
EM_JS(void, vh_js_sound_stop_all, (), { Module.vh.audio.stopAll(); });
EM_JS(void, vh_js_sound_pause, (int paused), { Module.vh.audio.pause(paused !== 0); });

int pageId(synth::SoundId sound) { return static_cast<int>(synth::soundIndex(sound)); }

}  // namespace

// The page mixes at the desktop's rate and headroom.
WebSound::WebSound() {
  vh_js_sound_setup(synth::kSampleRate, synth::MixLimiter::kHeadroom, static_cast<int>(synth::kSoundCount));
}

void WebSound::startMaking() {
  if (making_) return;
  making_ = true;
  vh_js_sound_start();
}

void WebSound::startHeld() {
  if (!holding_) return;
  startMaking();
  // Cleared before the replay, or play() would put each request straight back into held_. Requests
  // whose sound is not made yet move on to waiting_ there.
  holding_ = false;
  const std::vector<HeldPlay> held = std::move(held_);
  held_.clear();
  for (const HeldPlay& h : held) play(h.sound, h.offsetMs, h.loops);
}

bool WebSound::effectsPending() const {
  // After a failure no missing effect will arrive, so waiting on one would hold the game's clock
  // for good.
  if (holding_ || failed_) return false;
  for (const synth::SoundId id : synth::allSounds()) {
    if (synth::soundDef(id).kind == synth::SoundKind::Effect && !made(id)) return true;
  }
  return false;
}

void WebSound::arrived(synth::SoundId sound) {
  made_[synth::soundIndex(sound)] = true;
  // Started from the offset asked for now it is there, a frame or two late,
  // rather than cut into part-way, as on the desktop.
  std::vector<HeldPlay> still;
  const std::vector<HeldPlay> waiting = std::move(waiting_);
  waiting_.clear();
  // A sound asked for twice starts twice; requests for other sounds keep their order.
  for (const HeldPlay& w : waiting) {
    if (w.sound == sound) vh_js_sound_play(pageId(w.sound), w.offsetMs, timesPlayed(w.loops));
    else still.push_back(w);
  }
  waiting_ = std::move(still);
}

void WebSound::failed() {
  failed_ = true;
  waiting_.clear();
}

void WebSound::play(synth::SoundId sound, int offsetMs, int loops) {
  if (holding_) {
    held_.push_back(HeldPlay{sound, offsetMs, loops});
    return;
  }
  if (!made(sound)) {
    if (failed_) return;  // it never will be
    waiting_.push_back(HeldPlay{sound, offsetMs, loops});
    vh_js_sound_hurry(pageId(sound));
    return;
  }
  vh_js_sound_play(pageId(sound), offsetMs, timesPlayed(loops));
}

void WebSound::stopAll() {
  // Both queues are emptied too, otherwise a sound asked for before the stop would still start
  // later.
  held_.clear();
  waiting_.clear();
  vh_js_sound_stop_all();
}
void WebSound::pauseAll() { vh_js_sound_pause(1); }
void WebSound::resumeAll() { vh_js_sound_pause(0); }

}  // namespace vh

