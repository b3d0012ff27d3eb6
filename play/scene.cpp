/*
 * Answers a scene's defaults: no named values, and a round in play only if the kit's round says
 * so.
 */
#include "play/scene.hpp"

#include "play/round.hpp"

namespace vh {

std::optional<std::string> Scene::field(std::string_view) const { return std::nullopt; }

bool Scene::roundInPlay() const {
  const Round* round = kit_.round();
  return round != nullptr && round->inPlay();
}

}  // namespace vh
