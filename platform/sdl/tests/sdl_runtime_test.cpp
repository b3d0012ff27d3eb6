#include "platform/sdl/sdl_runtime.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/platform.hpp"
#include "platform/core/temp_folder.hpp"

namespace vh {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts back what was there.
class EnvFor {
 public:
  EnvFor(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~EnvFor() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  EnvFor(const EnvFor&) = delete;
  EnvFor& operator=(const EnvFor&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The runtime on SDL's dummy screen (the tests' environment asks for it).
class SdlRuntimeTest : public ::testing::Test {
 protected:
  ScopedTempFolder dir_{"vardelhold-runtime"};
  EnvFor home_{"HOME", (dir_.path() / "home").string()};
  EnvFor data_{"XDG_DATA_HOME", (dir_.path() / "data").string()};
};

TEST_F(SdlRuntimeTest, ADataFolderThatCannotBeMadeFallsBackToTheHomeFolderNotTheCurrentOne) {
  std::ofstream(dir_.path() / "a-file") << "not a folder";
  EnvFor unusable("XDG_DATA_HOME", (dir_.path() / "a-file" / "data").string());
  std::string error;
  auto runtime = SdlRuntime::create(&error, VARDELHOLD_ASSET_DIR);
  ASSERT_NE(runtime, nullptr) << error;
  const fs::path usual = dir_.path() / "home" / ".local" / "share" / "Vardelhold" / "Vardelhold";
  EXPECT_EQ(runtime->storageDir(), usual);
  EXPECT_TRUE(fs::is_directory(usual));
  EXPECT_NE(runtime->storageDir(), fs::current_path());
}

TEST_F(SdlRuntimeTest, TheShippedFilesPassTheCheckAndADamagedLayoutFailsItWithoutWaiting) {
  const fs::path assets = dir_.path() / "assets";
  fs::copy(VARDELHOLD_ASSET_DIR, assets, fs::copy_options::recursive);
  std::string error;
  auto runtime = SdlRuntime::create(&error, assets);
  ASSERT_NE(runtime, nullptr) << error;
  EXPECT_TRUE(runtime->checkInstall({}));
  std::ofstream(assets / "layouts" / "arcade.json", std::ios::trunc) << "\x89PNG\r\n";
  // No screen for a message box here: this returns at once.
  EXPECT_FALSE(runtime->checkInstall({}));
}

// A key as the window would get it, put on SDL's queue (from any thread).
void pushKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

Uint32 pushQuit(Uint32, void*) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  return 0;
}

Uint32 pushP(Uint32, void*) {
  pushKey(SDLK_p);
  return 0;
}

// Escape pauses a round in play: no game frame runs until P resumes it, and
// with nothing in play the key does nothing.
TEST_F(SdlRuntimeTest, EscapeHoldsTheFramesOfARoundInPlayAndPGoesOn) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
  struct Case {
    bool pausable;
    bool resumes;  // P comes a while after Escape
  };
  for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(::testing::Message() << "pausable " << c.pausable << ", resumes " << c.resumes);
    std::string error;
    auto runtime = SdlRuntime::create(&error, VARDELHOLD_ASSET_DIR);
    ASSERT_NE(runtime, nullptr) << error;
    Platform platform(runtime->sound(), runtime->device(), &runtime->log(), runtime->storageDir());
    platform.pause.setPausable([&c] { return c.pausable; });
    // A round in play has something to do every frame.
    platform.scheduler.attachUpdate([] {});
    int frames = 0, framesAtEscape = -1;
    const int status = runtime->run(platform, [&] {
      platform.runFrame();
      if (++frames != 5) return;
      framesAtEscape = frames;
      pushKey(SDLK_ESCAPE);
      if (c.resumes) SDL_AddTimer(300, pushP, nullptr);
      SDL_AddTimer(c.resumes ? 700 : 400, pushQuit, nullptr);
    });
    EXPECT_EQ(status, 0);
    ASSERT_EQ(framesAtEscape, 5);
    EXPECT_EQ(platform.pause.paused(), c.pausable && !c.resumes);
    if (c.pausable && !c.resumes) {
      EXPECT_EQ(frames, 5) << "no frame ran while paused";
    } else {
      EXPECT_GT(frames, 5) << "frames went on";
    }
  }
}

// A watcher of the loop, as the benchmarks of the game in a window use.
class PassLog : public LoopWatcher {
 public:
  void started(const char* renderer, int width, int height, std::uint64_t ticksPerSecond) override {
    ++starts;
    rendererName = renderer;
    pixels = width * height;
    frequency = ticksPerSecond;
  }
  void passed(const LoopPass& pass) override { passes.push_back(pass); }

  int starts = 0;
  std::string rendererName;
  int pixels = 0;
  std::uint64_t frequency = 0;
  std::vector<LoopPass> passes;
};

TEST_F(SdlRuntimeTest, AWatcherIsToldOfEveryPassAndEveryFrameItRan) {
  std::string error;
  auto runtime = SdlRuntime::create(&error, VARDELHOLD_ASSET_DIR);
  ASSERT_NE(runtime, nullptr) << error;
  Platform platform(runtime->sound(), runtime->device(), &runtime->log(), runtime->storageDir());
  PassLog watcher;
  runtime->watchLoop(&watcher);
  constexpr int kFrames = 6;
  int frames = 0;
  const int status = runtime->run(platform, [&frames] {
    if (++frames == kFrames) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(watcher.starts, 1);
  EXPECT_FALSE(watcher.rendererName.empty());
  EXPECT_GT(watcher.pixels, 0);
  EXPECT_EQ(watcher.frequency, SDL_GetPerformanceFrequency());
  int told = 0, drawn = 0;
  for (const LoopPass& p : watcher.passes) {
    told += p.framesRun;
    drawn += p.drawn ? 1 : 0;
    EXPECT_LE(p.woke, p.framesDone);
    EXPECT_LE(p.framesDone, p.shown);
    EXPECT_LE(p.shown, p.done);
    if (!p.drawn) {
      EXPECT_EQ(p.shown, p.framesDone);
    }
  }
  EXPECT_EQ(told, frames);
  EXPECT_GE(drawn, 1);
}

// Frames in which nothing can happen are slept through and run on waking,
// in order; with something to do every frame, the loop wakes for each.
TEST_F(SdlRuntimeTest, NothingToDoTillATimerSleepsThroughItsFramesAndAnUpdateWakesEveryOne) {
  constexpr std::int64_t kDueMs = 2000;
  constexpr std::int64_t kDueFrame = 60;  // the first whose end is at or past kDueMs
  for (const bool everyFrame : {false, true}) {
    SCOPED_TRACE(everyFrame ? "an update attached" : "nothing attached");
    std::string error;
    auto runtime = SdlRuntime::create(&error, VARDELHOLD_ASSET_DIR);
    ASSERT_NE(runtime, nullptr) << error;
    Platform platform(runtime->sound(), runtime->device(), &runtime->log(), runtime->storageDir());
    PassLog watcher;
    runtime->watchLoop(&watcher);
    std::int64_t updates = 0, firedOn = -1;
    if (everyFrame) platform.scheduler.attachUpdate([&updates] { ++updates; });
    platform.scheduler.callLater(platform.nowMs(), kDueMs, [&] {
      firedOn = platform.clock.frame();
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    });
    std::int64_t frames = 0;
    const int status = runtime->run(platform, [&] {
      platform.runFrame();
      ++frames;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(firedOn, kDueFrame) << "the timer fires on its own frame";
    EXPECT_EQ(frames, platform.clock.frame());
    int wakesWithFrames = 0, told = 0, mostInAPass = 0;
    for (const LoopPass& p : watcher.passes) {
      wakesWithFrames += p.framesRun > 0 ? 1 : 0;
      told += p.framesRun;
      mostInAPass = std::max(mostInAPass, p.framesRun);
    }
    EXPECT_EQ(told, frames) << "every frame ran";
    if (everyFrame) {
      EXPECT_EQ(updates, frames);
      // A busy machine may now and then run two frames in a pass, no more.
      EXPECT_GE(wakesWithFrames, frames * 3 / 4);
    } else {
      // Once the tunes and the first picture are made, about once a second.
      EXPECT_LE(wakesWithFrames, frames / 4);
      // Run on waking, all of them: not cut short as after a stall (at most
      // four frames then), which would leave the game's clock behind.
      EXPECT_GT(mostInAPass, 4);
    }
  }
}

}  // namespace
}  // namespace vh
