#include "app/score_recording.hpp"

#include "app/game.hpp"

namespace vh {

void recordScore(Game& game, ScoreExit exit, std::span<const ObjectId> remove) {
  GameState& s = game.state();
  GameDatabase& db = game.database();
  if (exit == ScoreExit::ArcadeHome) {
    if (s.score == 0) {
      game.changeScene("Main Menu");
      return;
    }
    db.recordScore(ScoreTable::Arcade, s.username, s.score);
    game.changeScene("Arcade_High_Scores");
    return;
  }
  game.platform().sound.stopAll();
  for (ObjectId id : remove) game.platform().display.remove(id);
  if (exit == ScoreExit::SaveStory) {
    db.recordScore(ScoreTable::Story, s.username, s.score);
    game.changeScene("Country Selection");
    return;
  }
  if (isStoryMode(s)) {
    db.recordScore(ScoreTable::Story, s.username, s.score);
    game.changeScene("Story_High Scores");
  } else {
    db.recordScore(ScoreTable::Arcade, s.username, s.score);
    game.changeScene("Arcade_High_Scores");
  }
}

}  // namespace vh
