/*
 * Decides where a run goes once a boss is beaten: arcade mode goes straight to the Arcade screen,
 * while story mode refills the lives, stores the new country and then shows the ending.
 */
#include "play/story_progress.hpp"

#include <string>

#include "data/game_database.hpp"
#include "platform/core/platform.hpp"
#include "play/game_state.hpp"
#include "play/scene_host.hpp"

namespace vh {

void bossBeaten(SceneHost& host, const StoryStep& step) {
  GameState& s = host.state();
  Platform& platform = host.platform();
  if (!isStoryMode(s)) {
    platform.sound.stopAll();
    host.changeScene(SceneId::Arcade);
    return;
  }
  s.lives = 3;
  // The progress is set, not raised: replaying China after Dubai goes back.
  if (!step.progressTo.empty()) {
    s.country = std::string(step.progressTo);
    // A failed save only skips the log line; the ending follows either way.
    const bool saved = host.database().updateProgressReported(s.row_ID, s.country);
    if (saved && step.logsProgress) platform.log.write("progress updated");
  }
  platform.sound.stopAll();
  host.changeScene(SceneId::EndingGame);
}

}  // namespace vh
