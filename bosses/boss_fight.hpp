#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "play/boss_fields.hpp"
#include "bosses/boss_members.hpp"
#include "runes/boss_runes.hpp"
#include "stages/stage_frame.hpp"

namespace vh {

class SceneHost;
class Scene;

// A boss fight: tap the walking boss until his health is gone, then once
// more to win, and tap his bombs before they explode, all on a 60 s boss
// clock. One design; the boss's table row gives what differs, and two
// behaviours differ in kind: Boss 2's teleport and Boss 3's routes.
class BossFight : public StageFrame {
 public:
  BossFight(SceneHost& host, std::size_t boss);

  void setUp() override;

  const BossMember& boss() const { return kBossMembers[index_]; }
  // The boss's fight fields, which belong to the game.
  BossFields& fields() { return fields_; }
  const BossFields& fields() const { return fields_; }
  // Copies the boss clock into the frame's clock and shows it.
  void showBossClock();

 protected:
  void startPlay() override;
  void stopPlay() override;
  std::optional<std::string> kindField(std::string_view name) const override;

 private:
  struct Bomb {
    TimerId fuse = 0;
    UpdateId flight = 0;
    int counter = 1;
  };

  void bossTick();
  void bossFailed();
  void planMove();
  void randomCoord();
  void teleport();
  void startRoute();
  void jump(int x, int y);
  void moveBoss();

  // A random point of the stage, moved `margin` px inward near the edges.
  void randomPoint(int& x, int& y, int margin);
  void createBomb();
  void flyBomb(ObjectId bomb);
  void fuseTick(ObjectId bomb);
  void tapBomb(ObjectId bomb);
  void removeBomb(ObjectId bomb);

  void tapBoss();
  void hit();
  void updateHealthBar();
  void defeat();
  void glideDefeat();
  void defeatTick(int& counter);

  std::size_t index_;
  BossFields& fields_;
  BossRunes bossRunes_;
  ObjectId boss_ = 0;
  ObjectId defeat_ = 0;
  TimerId bossTimer_ = 0;
  TimerId defeatTimer_ = 0;
  UpdateId walk_ = 0;
  UpdateId glide_ = 0;
  bool won_ = false;
  std::map<ObjectId, Bomb> bombs_;  // on screen
};

std::unique_ptr<Scene> makeBoss1(SceneHost& host);
std::unique_ptr<Scene> makeBoss2(SceneHost& host);
std::unique_ptr<Scene> makeBoss3(SceneHost& host);

}  // namespace vh
