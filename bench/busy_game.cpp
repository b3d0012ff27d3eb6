#include "bench/busy_game.hpp"

#include "arcade/arcade_picks.hpp"
#include "bosses/boss_members.hpp"
#include "stages/handheld_members.hpp"

namespace vh {

namespace {

constexpr int kCountdownFrames = 150;
constexpr int kResultsFrames = 45;  // the overlay fades in over about 34 frames
constexpr int kMostFrames = 30 * 120;
constexpr int kDrawsQueued = 20000;
constexpr int kBossTapEvery = 30;
constexpr double kBombTappedAtFuse = 0.75;
constexpr int kTrayHeldFrames = 20;

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

BusyGame::BusyGame(std::string_view scene, const std::filesystem::path& dataDir)
    : scene_(scene),
      kind_(bossRowOf(scene) ? Kind::Fight : handheldRowOf(scene) ? Kind::Trays : Kind::PassBy),
      driver_(std::make_unique<HeadlessGame>(dataDir)) {
  driver_->start();
  restart();
}

void BusyGame::restart() {
  GameState& s = driver_->game().state();
  s.select = Mode::Arcade;
  s.username = "Bench";
  s.character = "officer2";
  s.arcade_target = 1500;
  s.lives = 3;
  s.combo = 0;
  s.score = 0;
  RandomSource& random = driver_->random();
  random.clearQueue();
  for (int i = 0; i < kDrawsQueued; ++i) random.queue(0.0);
  driver_->game().changeScene(scene_);
  driver_->frames(kCountdownFrames);
  frame_ = 0;
  framesSinceResult_ = 0;
  firstSeen_.clear();
}

bool BusyGame::prepare() {
  moves_.clear();
  const Game& game = driver_->game();
  if (game.sceneName() != scene_ || frame_ >= kMostFrames) return false;
  const std::optional<std::string> result = game.scene()->field("result");
  if (result && !result->empty() && ++framesSinceResult_ > kResultsFrames) return false;
  ++frame_;

  const DisplayList& display = driver_->platform().display;
  if (kind_ == Kind::Trays) {
    const HandheldMember& m = *handheldRowOf(scene_);
    for (const DisplayObject* o : display.objects()) {
      if (!startsWith(o->assetClass, kLegalTrayPrefix)) continue;
      auto [it, fresh] = firstSeen_.try_emplace(o->id, frame_);
      if (!fresh && frame_ - it->second == kTrayHeldFrames) {
        moves_.push_back({o->id, true, (m.goodBin.left + m.goodBin.right) / 2, (m.goodBin.top + m.goodBin.bottom) / 2});
      }
    }
  } else if (kind_ == Kind::Fight) {
    const BossMember& m = *bossRowOf(scene_);
    for (const DisplayObject* o : display.objects()) {
      if (!o->visible) continue;
      const bool bossDue = o->assetClass == m.bossClass && frame_ % kBossTapEvery == 0;
      const bool bombLate = o->assetClass == kBombClass && o->hint.fuse >= kBombTappedAtFuse;
      if (bossDue || bombLate) moves_.push_back({o->id});
    }
  }
  return true;
}

void BusyGame::run() {
  DisplayList& display = driver_->platform().display;
  for (const Move& m : moves_) {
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
