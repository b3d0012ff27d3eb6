#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "play/scene.hpp"
#include "stages/stage_members.hpp"
#include "stages/stage_round.hpp"

namespace vh {

// The stage row of a scene, found when the game is built, not when it runs.
consteval std::size_t stageRowOf(std::string_view scene) {
  for (std::size_t i = 0; i < kStageMembers.size(); ++i) {
    if (kStageMembers[i].scene == scene) return i;
  }
  return kStageMembers.size();
}

// Makes the stage of a kind for row I of the kind's own table, with the
// stage row of the same scene; a kind row without one does not build.
template <typename Kind, const auto& kKindRows, std::size_t I>
std::unique_ptr<Scene> makeStageOf(SceneHost& host) {
  constexpr std::size_t stage = stageRowOf(kKindRows[I].scene);
  static_assert(stage < kStageMembers.size(), "every kind row has a stage row of the same scene");
  return std::make_unique<Kind>(host, kStageMembers[stage], kKindRows[I]);
}

// The objects that stage finds in its layout: its round's and its kind's
// (Kind::objectsOf, from the same kind row the stage plays).
template <typename Kind, const auto& kKindRows, std::size_t I>
std::span<const std::string_view> stageObjectsOf() {
  constexpr std::size_t stage = stageRowOf(kKindRows[I].scene);
  static_assert(stage < kStageMembers.size(), "every kind row has a stage row of the same scene");
  static constexpr auto kObjects = roundObjects(frameConfigOf(kStageMembers[stage])) + Kind::objectsOf(kKindRows[I]);
  return kObjects.all();
}

}  // namespace vh
