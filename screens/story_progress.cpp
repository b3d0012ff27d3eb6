/*
 * Sends an arcade run back to the Arcade scene, and a story run through a life refill and a
 * progress update to the ending.
 */
#include "screens/story_progress.hpp"

#include <string>

#include "app/game.hpp"
#include "bosses/boss_members.hpp"

namespace vh {

void bossBeaten(Game& game, std::string_view bossScene) {
  GameState& s = game.state();
  if (!isStoryMode(s)) {
    game.platform().sound.stopAll();
    game.changeScene("Arcade");
    return;
  }
  for (const BossMember& boss : kBossMembers) {
    if (boss.scene != bossScene) continue;
    s.lives = 3;
    // The progress is set, not raised: replaying China after Dubai goes back.
    if (!boss.progressTo.empty()) {
      s.country = std::string(boss.progressTo);
      // The state moves on before the write and keeps the new country even if saving fails.
      const bool saved = game.database().updateProgressReported(s.row_ID, s.country);
      if (saved && boss.logsProgress) game.platform().log.write("progress updated");
    }
  }
  game.platform().sound.stopAll();
  game.changeScene("Ending_Game");
}

}  // namespace vh
