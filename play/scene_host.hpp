#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/core/display_list.hpp"
#include "play/scene_id.hpp"

namespace vh {

class GameDatabase;
struct BossFields;
struct GameState;
struct Platform;

// The ways a run's score gets recorded.
enum class ScoreExit {
  ResultsHome,  // home on a stage's or fight's results: stops sounds, table of the mode, its high scores
  ArcadeHome,   // home on the Arcade screen: only a score above 0, arcade table, no sound stop
  SaveStory,    // save on the ending screen: stops sounds, story table, back to the countries
};

// What a scene reaches of the game that shows it. The game (app/) is the one
// host; scenes, rounds and rules know it only through this.
class SceneHost {
 public:
  virtual ~SceneHost() = default;

  virtual GameState& state() = 0;
  virtual GameDatabase& database() = 0;
  virtual Platform& platform() = 0;
  // The fight fields of Boss 1, 2 and 3, kept from fight to fight.
  virtual BossFields& bossFields(std::size_t boss) = 0;
  // Shows the scene with a fresh layout and runs its set-up at once.
  virtual void changeScene(SceneId scene) = 0;
  // Records the player's name and score as the exit says, takes the sprites
  // in `remove` off first, and changes scene whether or not the insert worked.
  virtual void recordScore(ScoreExit exit, std::span<const ObjectId> remove) = 0;
};

}  // namespace vh
