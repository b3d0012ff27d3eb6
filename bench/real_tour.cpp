/*
 * Drives the real game through its scenes in index order and turns the timings of the loop's
 * passes into figures. beforeFrame changes scenes, uses up the scene's frames and queues touches;
 * passed books the costs and tells beforeFrame, through shown_, that the scene has been drawn.
 * started has to run before the first passed, since it sets the length of a tick. The tour ends
 * with a quit event, after which beforeFrame does nothing.
 */
#include "bench/real_tour.hpp"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>

#include "arcade/arcade_picks.hpp"

namespace vh {

namespace {

constexpr int kTitleFrames = 6 * 30;  // titles in, tunes and art made in the spare time
constexpr int kMenuFrames = 30;
constexpr int kCountdownFrames = 150;
constexpr int kPlayFrames = 2 * 30;
constexpr int kQuickTitleFrames = 40, kQuickFrames = 3;

bool isGame(SceneId scene) {
  return std::find(kArcadePicks.begin(), kArcadePicks.end(), scene) != kArcadePicks.end();
}

}  // namespace

double ownMemoryMb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    // The prefix is 8 characters long; stod skips the blanks after it and stops at the unit. The
    // value is in kB, so 131072 gives 128 MB. If the file or the line is absent, the loop runs out
    // and -1 is returned.
    if (line.starts_with("RssAnon:")) return std::stod(line.substr(8)) / 1024.0;
  }
  return -1;
}

RealTour::RealTour(Game& game, bool quick, std::ostream& progress)
    : game_(game), quick_(quick), progress_(progress) {
  // The title screen is where the game starts.
  framesLeft_ = framesFor(SceneId::MainMenu);
  // Counted here because enter is called just for the scenes after the first.
  visited_ = 1;
}

int RealTour::framesFor(SceneId scene) const {
  if (scene == SceneId::MainMenu) return quick_ ? kQuickTitleFrames : kTitleFrames;
  if (quick_) return kQuickFrames;
  // A game gets 150 + 60 = 210 frames, any other scene but the title 30.
  return isGame(scene) ? kCountdownFrames + kPlayFrames : kMenuFrames;
}

void RealTour::enter(std::size_t index) {
  const auto scene = static_cast<SceneId>(index);
  Platform& platform = game_.platform();
  player_.reset();
  // The queue is cleared before setUpBusyGame is handed the random source; clearing it later would
  // drop whatever that call queued. Both come before changeScene, so the new scene starts on the
  // prepared state.
  platform.random.clearQueue();
  if (isGame(scene)) {
    setUpBusyGame(game_.state(), platform.random);
    player_.emplace(sceneName(scene));
  }
  game_.changeScene(scene);
  framesLeft_ = framesFor(scene);
  memoryTaken_ = false;
  shown_ = false;
  changedThisPass_ = true;
  ++visited_;
}

void RealTour::beforeFrame() {
  if (quitAsked_) return;
  // Tested before the countdown below, so a scene's last frame still runs in full. With one frame
  // left, this call takes it to 0, the frame runs, passed reads the memory, and the next call
  // changes the scene.
  if (framesLeft_ == 0) {
    takeMemory();  // only when no pass has ended since the scene's last frame
    if (index_ + 1 == kSceneCount) {
      quitAsked_ = true;
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
      return;
    }
    enter(++index_);
  }
  // enter has just cleared shown_, so the frame that changes the scene costs the new one nothing.
  if (shown_) --framesLeft_;
  if (!player_) return;
  Platform& platform = game_.platform();
  for (const BusyPlayer::Move& m : player_->choose(platform.display)) {
    const DisplayObject* o = platform.display.get(m.target);
    if (o == nullptr) continue;
    // A finger down and up on the object, as the runtime delivers a touch.
    platform.input.queue(InputRecord{.kind = InputRecord::Kind::Press, .x = o->x, .y = o->y, .target = o->id});
    // A tap is released where it was pressed. A drag ends at the move's own point and gets a Move
    // record there before its release.
    const double x = m.drag ? m.x : o->x, y = m.drag ? m.y : o->y;
    if (m.drag) platform.input.queue(InputRecord{.kind = InputRecord::Kind::Move, .x = x, .y = y});
    platform.input.queue(InputRecord{.kind = InputRecord::Kind::Release, .x = x, .y = y});
  }
}

void RealTour::started(const char* renderer, int width, int height, std::uint64_t ticksPerSecond) {
  renderer_ = renderer;
  width_ = width;
  height_ = height;
  // With 1,000,000 ticks a second a tick is 0.001 ms.
  msPerTick_ = 1000.0 / static_cast<double>(ticksPerSecond);
}

void RealTour::passed(const LoopPass& pass) {
  const auto ms = [this](std::uint64_t from, std::uint64_t to) { return static_cast<double>(to - from) * msPerTick_; };
  const PassCost cost{.frame = ms(pass.woke, pass.shown),
                      .gameFrames = ms(pass.woke, pass.framesDone),
                      .busy = ms(pass.woke, pass.done),
                      .afterPicture = ms(pass.shown, pass.done),
                      .wokeAt = static_cast<double>(pass.woke) * msPerTick_,
                      .shownAt = static_cast<double>(pass.shown) * msPerTick_,
                      .ranOrDrew = pass.framesRun > 0 || pass.drawn,
                      .drawn = pass.drawn,
                      .sceneChanged = changedThisPass_};
  const std::string& scene = game_.sceneName();
  figures_.pass(scene, cost);
  // Cleared once booked, so a scene change is counted in a single pass.
  changedThisPass_ = false;
  if (pass.drawn) shown_ = true;
  // The count grows on drawn passes alone, as the left side is tested first. std::endl flushes, so
  // a process reading this output gets the line at once and not when a buffer fills.
  if (pass.drawn && ++pictures_ == 2 && !toldSecondPicture_) {
    // The benchmark times start-up from its spawn to this line.
    progress_ << "second picture" << std::endl;
    toldSecondPicture_ = true;
  }
  // The scene has had its time: its memory before the next comes in.
  if (framesLeft_ == 0) takeMemory();
}

void RealTour::takeMemory() {
  // passed and beforeFrame can both ask for the same scene's memory; the flag keeps the first
  // reading and enter clears it.
  if (memoryTaken_) return;
  memoryTaken_ = true;
  figures_.memory(game_.sceneName(), ownMemoryMb());
}

void RealTour::write(std::ostream& out) const {
  out << "renderer " << renderer_ << '\n'
      << "window " << width_ << 'x' << height_ << '\n'
      << "scenes_visited " << visited_ << '\n';
  figures_.write(out);
}

}  // namespace vh
