#pragma once

#include <string_view>

namespace vh {

class SceneHost;

// What beating a boss does to the story: the country the saved game moves
// on to (empty: none, the story is over) and whether that is logged.
struct StoryStep {
  std::string_view progressTo;
  bool logsProgress = false;
};

// A boss has been beaten and his defeat has played out: in story mode the
// saved game moves on and the ending screen follows; in arcade mode the run
// goes on at the Arcade screen.
void bossBeaten(SceneHost& host, const StoryStep& step);

}  // namespace vh
