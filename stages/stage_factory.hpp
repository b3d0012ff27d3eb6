#pragma once

#include <memory>

#include "stages/stage_members.hpp"

namespace vh {

class Game;
class Scene;

// Makes the stage of a kind for one row of the kind's own table, joined with
// the stage row of the same scene.
template <typename Kind, typename KindMember>
std::unique_ptr<Scene> makeStageOf(Game& game, const KindMember& kindMember) {
  for (const StageMember& m : kStageMembers) {
    if (m.scene == kindMember.scene) return std::make_unique<Kind>(game, m, kindMember);
  }
  return nullptr;
}

}  // namespace vh
