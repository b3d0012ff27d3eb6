/*
 * Turns an arcade pick into the scene to start, from a fixed list with a boss in every fourth
 * place.
 */
#pragma once

#include <array>
#include <string_view>

#include "play/scene_id.hpp"

namespace vh {

// The arcade pick 1..12 and the game it starts.
inline constexpr std::array<SceneId, 12> kArcadePicks = {
    SceneId::ChinaWalkthrough,       SceneId::ChinaConveyor,       SceneId::ChinaHandheld,       SceneId::Boss,
    SceneId::PhilippinesWalkthrough, SceneId::PhilippinesConveyor, SceneId::PhilippinesHandheld, SceneId::Boss2,
    SceneId::DubaiWalkthrough,       SceneId::DubaiConveyor,       SceneId::DubaiHandheld,       SceneId::Boss3};

inline constexpr SceneId arcadePickScene(int pick) {
  // Picks count from 1: pick 4 reads index 3, Boss, while 0 or 13 falls back to ChinaWalkthrough.
  if (pick < 1 || pick > 12) return kArcadePicks[0];
  return kArcadePicks[static_cast<std::size_t>(pick - 1)];
}

}  // namespace vh
