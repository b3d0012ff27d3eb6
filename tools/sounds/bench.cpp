// Measures how long rendering every sound takes, as the game does at
// start-up, and the whole sound start-up with SDL_mixer's conversion (the
// goal: all ready within a second). Not a test: run it on a Release build.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/sdl/sdl_sound.hpp"
#include "platform/sound/render.hpp"

int main() {
  using Clock = std::chrono::steady_clock;
  std::vector<double> runs;
  double seconds = 0;
  for (int run = 0; run < 5; ++run) {
    const auto t0 = Clock::now();
    const auto sounds = vh::synth::renderAll();
    runs.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    if (run == 0) {
      for (const auto& s : sounds) seconds += static_cast<double>(s.samples.size()) / vh::synth::kSampleRate;
    }
  }
  std::sort(runs.begin(), runs.end());
  std::printf("rendered %.1f s of sound: best %.3f s, median %.3f s, worst %.3f s\n", seconds, runs.front(),
              runs[runs.size() / 2], runs.back());
  {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");  // the mixer's own work, no sound card needed
    const auto t0 = Clock::now();
    vh::SdlSound sound;
    const double t = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf("sound start-up with SDL_mixer: %.3f s%s\n", t, sound.audible() ? "" : " (no audio: not measured)");
  }
  SDL_Quit();
  for (const auto& def : vh::synth::soundTable()) {
    const auto t0 = Clock::now();
    const auto pcm = vh::synth::render(def);
    const double t = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf("  %-14.*s %6.2f s long, %6.1f ms\n", static_cast<int>(def.name.size()), def.name.data(),
                static_cast<double>(pcm.size()) / vh::synth::kSampleRate, t * 1000);
  }
  return 0;
}
