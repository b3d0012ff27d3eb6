/*
 * Writes the score to the story or arcade table and then changes scene, one path for each exit.
 */
#include "app/score_recording.hpp"

#include "app/game.hpp"

namespace vh {

void recordScore(Game& game, ScoreExit exit, std::span<const ObjectId> remove) {
  GameState& s = game.state();
  GameDatabase& db = game.database();
  if (exit == ScoreExit::ArcadeHome) {
    // Going home from the arcade without points records nothing and skips the score screen.
    if (s.score == 0) {
      game.changeScene(SceneId::MainMenu);
      return;
    }
    db.recordScore(ScoreTable::Arcade, s.username, s.score);
    game.changeScene(SceneId::ArcadeHighScores);
    return;
  }
  game.platform().sound.stopAll();
  for (ObjectId id : remove) game.platform().display.remove(id);
  if (exit == ScoreExit::SaveStory) {
    db.recordScore(ScoreTable::Story, s.username, s.score);
    game.changeScene(SceneId::CountrySelection);
    return;
  }
  // For the remaining exit the game's mode picks both the table and the score screen.
  if (isStoryMode(s)) {
    db.recordScore(ScoreTable::Story, s.username, s.score);
    game.changeScene(SceneId::StoryHighScores);
  } else {
    db.recordScore(ScoreTable::Arcade, s.username, s.score);
    game.changeScene(SceneId::ArcadeHighScores);
  }
}

}  // namespace vh
