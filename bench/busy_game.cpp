/*
 * Plays one scene headless, frame by frame, for benchmarks. The constructor starts the driver and
 * restart() enters the scene and runs past its countdown; after that prepare() picks the moves and
 * run() delivers them and advances one frame, in turn, until prepare() returns false.
 */
#include "bench/busy_game.hpp"

namespace vh {

namespace {

constexpr int kCountdownFrames = 150;
constexpr int kResultsFrames = 45;  // the overlay fades in over about 34 frames
constexpr int kMostFrames = 30 * 120;

}  // namespace

BusyGame::BusyGame(std::string_view scene, const std::filesystem::path& dataDir)
    : scene_(scene), player_(scene), driver_(std::make_unique<HeadlessGame>(dataDir)) {
  driver_->start();
  restart();
}

void BusyGame::restart() {
  // Done before the scene changes, so that the scene starts from this state and these queued
  // draws.
  setUpBusyGame(driver_->game().state(), driver_->random());
  driver_->game().changeScene(scene_);
  driver_->frames(kCountdownFrames);
  frame_ = 0;
  framesSinceResult_ = 0;
  player_.restart();
}

bool BusyGame::prepare() {
  moves_.clear();
  const Game& game = driver_->game();
  if (game.sceneName() != scene_ || frame_ >= kMostFrames) return false;
  const std::optional<std::string> result = game.scene()->field("result");
  // Counts only frames on which a result is present: 45 more are played and the 46th call ends the
  // game.
  if (result && !result->empty() && ++framesSinceResult_ > kResultsFrames) return false;
  ++frame_;
  moves_ = player_.choose(driver_->platform().display);
  return true;
}

void BusyGame::run() {
  DisplayList& display = driver_->platform().display;
  for (const BusyPlayer::Move& m : moves_) {
    const DisplayObject* o = display.get(m.target);
    if (o == nullptr) continue;  // gone with an earlier move
    // A finger down and up, as a player's touch or click is.
    driver_->press(*o);
    if (m.drag) driver_->move(m.x, m.y);
    driver_->release();
  }
  driver_->frames(1);
}

std::size_t BusyGame::load() const {
  const Platform& p = driver_->platform();
  return p.display.size() + p.scheduler.liveTimerCount() + p.scheduler.liveUpdateCount();
}

}  // namespace vh
