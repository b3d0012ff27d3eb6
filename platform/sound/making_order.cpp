/*
 * Builds the list in three passes: effects, two named tunes, then whatever is left.
 */
#include "platform/sound/making_order.hpp"

#include <algorithm>

#include "platform/sound/sound_table.hpp"

namespace vh::synth {

std::vector<SoundId> makingOrder() {
  std::vector<SoundId> order;
  for (const SoundId id : allSounds()) {
    if (soundDef(id).kind == SoundKind::Effect) order.push_back(id);
  }
  order.push_back(kTitleTune);
  order.push_back(kAfterTitleTune);
  for (const SoundId id : allSounds()) {
    // Skips ids placed above, keeping the table's order for the rest.
    if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
  }
  return order;
}

}  // namespace vh::synth
