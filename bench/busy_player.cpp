/*
 * Chooses the moves that keep a busy game going, and sets up the state it starts from. The scene
 * name fixes the kind of play once, in the constructor; choose() is then called once per frame,
 * since its own frame count times the taps and drags.
 */
#include "bench/busy_player.hpp"

#include "arcade/arcade_picks.hpp"
#include "bosses/boss_members.hpp"
#include "stages/handheld_members.hpp"

namespace vh {

namespace {

constexpr int kDrawsQueued = 20000;
constexpr int kBossTapEvery = 30;
constexpr double kBombTappedAtFuse = 0.75;
constexpr int kTrayHeldFrames = 20;

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

void setUpBusyGame(GameState& s, RandomSource& random) {
  s.select = Mode::Arcade;
  s.username = "Bench";
  s.character = "officer2";
  s.arcade_target = 1500;
  s.lives = 3;
  s.combo = 0;
  s.score = 0;
  // Draws left from an earlier game would otherwise come up before the zeros.
  random.clearQueue();
  for (int i = 0; i < kDrawsQueued; ++i) random.queue(0.0);
}

BusyPlayer::BusyPlayer(std::string_view scene)
    : scene_(scene), kind_(bossRowOf(scene) ? Kind::Fight : handheldRowOf(scene) ? Kind::Trays : Kind::PassBy) {}

void BusyPlayer::restart() {
  moves_.clear();
  firstSeen_.clear();
  frame_ = 0;
}

const std::vector<BusyPlayer::Move>& BusyPlayer::choose(const DisplayList& display) {
  moves_.clear();
  ++frame_;
  if (kind_ == Kind::Trays) {
    // Safe to dereference, as this kind is set only when the lookup found a row for the scene.
    const HandheldMember& m = *handheldRowOf(scene_);
    for (const DisplayObject* o : display.objects()) {
      if (!startsWith(o->assetClass, kLegalTrayPrefix)) continue;
      auto [it, fresh] = firstSeen_.try_emplace(o->id, frame_);
      // Equality makes each tray move once: first seen on frame 5, it is dragged to the bin's
      // centre on frame 25 and not again.
      if (!fresh && frame_ - it->second == kTrayHeldFrames) {
        moves_.push_back({o->id, true, (m.goodBin.left + m.goodBin.right) / 2, (m.goodBin.top + m.goodBin.bottom) / 2});
      }
    }
  } else if (kind_ == Kind::Fight) {
    const BossMember& m = *bossRowOf(scene_);
    for (const DisplayObject* o : display.objects()) {
      if (!o->visible) continue;
      // Falls on frames 30, 60, 90 and so on.
      const bool bossDue = o->assetClass == m.bossClass && frame_ % kBossTapEvery == 0;
      const bool bombLate = o->assetClass == kBombClass && o->hint.fuse >= kBombTappedAtFuse;
      if (bossDue || bombLate) moves_.push_back({o->id});
    }
  }
  return moves_;
}

}  // namespace vh
