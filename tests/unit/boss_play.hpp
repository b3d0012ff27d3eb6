#pragma once

#include "bosses/boss_members.hpp"
#include "stage_fixture.hpp"

namespace vh {

inline const BossMember& kBoss1 = kBossMembers[0];
inline const BossMember& kBoss2 = kBossMembers[1];
inline const BossMember& kBoss3 = kBossMembers[2];

// The boss fights, driven on the game's clock with chosen draws.
struct BossPlay : StagePlay {
  BossFields& fields(std::size_t boss) { return d.game().bossFields(boss); }
  BossFields& fields(const BossMember& b) { return fields(static_cast<std::size_t>(&b - kBossMembers.data())); }

  // Enters a fight and runs the 4 s countdown; play begins at 4000 ms.
  void enter(const BossMember& boss, int select, int lives = 3, bool countdown = true) {
    enterAs(std::string(boss.scene), select, lives, "officer2");
    if (countdown) d.waitMs(4000);
  }
};

}  // namespace vh
