#pragma once

#include <span>

#include "platform/display_list.hpp"

namespace vh {

class Game;

// The ways a run's score gets recorded.
enum class ScoreExit {
  ResultsHome,  // home on a stage's or fight's results: stops sounds, table of the mode, its high scores
  ArcadeHome,   // home on the Arcade screen: only a score above 0, arcade table, no sound stop
  SaveStory,    // save on the ending screen: stops sounds, story table, back to the countries
};

// Records GameState's username and score as the exit says and changes scene.
// The sprites in `remove` (an overlay, a figure) are taken off the screen
// first. The change of scene happens whether or not the insert succeeded.
void recordScore(Game& game, ScoreExit exit, std::span<const ObjectId> remove = {});

}  // namespace vh
