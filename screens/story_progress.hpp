#pragma once

#include <string_view>

namespace vh {

class Game;

// A boss has been beaten and his defeat has played out: in story mode the
// saved game moves on and the ending screen follows; in arcade mode the run
// goes on at the Arcade screen.
void bossBeaten(Game& game, std::string_view bossScene);

}  // namespace vh
