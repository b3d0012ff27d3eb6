#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "bosses/bombs.hpp"
#include "bosses/boss_members.hpp"
#include "play/boss_fields.hpp"
#include "play/round.hpp"
#include "play/runes.hpp"
#include "play/scene.hpp"

namespace vh {

// The round of one boss row: 60 s on the boss clock, results only on a loss.
constexpr FrameConfig frameConfigOf(const BossMember& b) {
  return FrameConfig{.nameLabel = "boss_username",
                     .scoreLabel = "score_boss",
                     .targetLabel = "",
                     .clockLabel = "timer_boss",
                     .readyLabel = "ready_boss",
                     .badges = {"badge1_boss", "badge2_boss", "badge3_boss"},
                     .comboLabel = "",
                     .backgroundSound = b.music,
                     .soundAtEntry = true,
                     .storyTarget = 0,
                     .keepsClock = false,
                     .clockSeconds = 60,
                     .clockFirstText = "60",
                     .clockField = b.clockField,
                     .nextScene = std::nullopt,
                     .retryScene = b.briefing,
                     .retryStopsSounds = true,
                     .answersTap = b.answersTap,
                     .touchPoints = b.touchPoints,
                     .doubleDamage = true,
                     .failedOnly = true,
                     .leavesTouchMode = !b.touchPoints};
}

// A boss fight: tap the walking boss until his health is gone, then once
// more to win, and tap his bombs before they explode, all on a 60 s boss
// clock. One design; the boss's table row gives what differs, and two
// behaviours differ in kind: Boss 2's teleport and Boss 3's routes.
class BossFight : public Scene {
 public:
  BossFight(SceneHost& host, std::size_t boss);

  void setUp() override;
  std::optional<std::string> field(std::string_view name) const override;

  const BossMember& boss() const { return kBossMembers[index_]; }
  // The boss's fight fields, which belong to the game.
  BossFields& fields() { return fields_; }
  const BossFields& fields() const { return fields_; }

 private:
  void startPlay();
  void stopPlay();
  void showBossClock() { round_.showClock(fields_.secondsLeft); }

  void bossTick();
  void bossFailed();
  void planMove();
  void teleport();
  void startRoute();
  void jump(int x, int y);
  void moveBoss();
  void dropBomb() { bombs_.drop(sprite(boss_)); }

  void tapBoss();
  void hit();
  void updateHealthBar();
  void defeat();
  void glideDefeat();
  void defeatTick(int& counter);

  std::size_t index_;
  BossFields& fields_;
  Round round_;
  Runes runes_;
  Bombs bombs_;
  ObjectId boss_ = 0;
  ObjectId defeat_ = 0;
  TimerId bossTimer_ = 0;
  TimerId defeatTimer_ = 0;
  UpdateId walk_ = 0;
  UpdateId glide_ = 0;
  bool won_ = false;
};

std::unique_ptr<Scene> makeBoss1(SceneHost& host);
std::unique_ptr<Scene> makeBoss2(SceneHost& host);
std::unique_ptr<Scene> makeBoss3(SceneHost& host);
std::span<const std::string_view> boss1Objects();
std::span<const std::string_view> boss2Objects();
std::span<const std::string_view> boss3Objects();

}  // namespace vh
