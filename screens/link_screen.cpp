/*
 * Plays the definition's sound, if it names one, then gives each link's button a click handler
 * that changes the scene.
 */
#include "screens/link_screen.hpp"

#include <string>

#include "data/game_database.hpp"
#include "platform/core/platform.hpp"
#include "play/scene.hpp"

namespace vh {

void LinkScreen::setUp() {
  if (!def_.sound.empty()) play(def_.sound, def_.soundOffsetMs, def_.soundLoops);
  attachLinks();
}

void LinkScreen::attachLinks() {
  for (const Link& link : def_.links) {
    // The handler keeps a reference to the link, so the table behind def_.links must outlive the
    // screen.
    onClick(link.button, [this, &link] {
      if (link.stopsSounds) stopAllSounds();
      go(link.toByState != nullptr ? link.toByState(state()) : link.to);
    });
  }
}

}  // namespace vh
