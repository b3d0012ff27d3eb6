#pragma once

#include <memory>

namespace vh {

class Game;
class Scene;

// Trays come up one at a time: drag each into the good or the bad bin
// before it expires.
std::unique_ptr<Scene> makeChinaHandheld(Game& game);
std::unique_ptr<Scene> makePhilippinesHandheld(Game& game);
std::unique_ptr<Scene> makeDubaiHandheld(Game& game);

}  // namespace vh
