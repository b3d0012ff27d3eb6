#pragma once

#include <memory>

#include "stages/stage_members.hpp"

namespace vh {

class SceneHost;
class Scene;

// Makes the stage of a kind for one row of the kind's own table, joined with
// the stage row of the same scene.
template <typename Kind, typename KindMember>
std::unique_ptr<Scene> makeStageOf(SceneHost& host, const KindMember& kindMember) {
  for (const StageMember& m : kStageMembers) {
    if (m.scene == kindMember.scene) return std::make_unique<Kind>(host, m, kindMember);
  }
  return nullptr;
}

}  // namespace vh
