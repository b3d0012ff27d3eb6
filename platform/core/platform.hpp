#pragma once

#include <filesystem>
#include <functional>

#include "platform/core/clock.hpp"
#include "platform/core/debug_log.hpp"
#include "platform/core/device.hpp"
#include "platform/core/display_list.hpp"
#include "platform/core/input.hpp"
#include "platform/core/layout.hpp"
#include "platform/core/pause_control.hpp"
#include "platform/core/random_source.hpp"
#include "platform/core/saves_kept.hpp"
#include "platform/core/scheduler.hpp"
#include "platform/sound/sound_output.hpp"

namespace vh {

// Everything the game reaches outside itself. The backend (SDL, the
// browser's or headless) supplies sound, device and where the log and the
// data file go; the rest is the same logic in every one.
struct Platform {
  Platform(SoundOutput& soundOut, Device& dev, LogSink* logSink, std::filesystem::path storage)
      : sound(soundOut), device(dev), log(logSink), storageDir(std::move(storage)) {}
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // One display frame: the clock moves on, queued input is delivered, due
  // timers tick, per-frame updates run.
  void runFrame() {
    const std::int64_t now = clock.advance();
    input.deliverQueued();
    scheduler.runFrame(now);
    display.collect();
  }

  std::int64_t nowMs() const { return clock.nowMs(); }

  // The one way in for a player's input: the pause sees every record first
  // and keeps its own; the rest waits for the next frame (offer) or, for
  // tools that step the game themselves, is delivered at once (offerNow).
  void offer(const InputRecord& r) {
    if (!pause.takes(r)) input.queue(r);
  }
  void offerNow(const InputRecord& r) {
    if (!pause.takes(r)) input.deliver(r);
  }

  // The backend's, if it wants it: called each time the data file has been
  // written and is whole (the browser writes it back to its store at once).
  std::function<void()> dataWritten;

  SoundOutput& sound;
  Device& device;
  DebugLog log;
  std::filesystem::path storageDir;
  GameClock clock;
  Scheduler scheduler;
  DisplayList display;
  InputDispatcher input{display, clock};
  RandomSource random;
  AssetCatalogue catalogue;
  LayoutLibrary layouts;
  PauseControl pause;
  // Set by the backend; the main menu says so while saved games cannot be kept.
  SavesKept savesKept;
};

}  // namespace vh
