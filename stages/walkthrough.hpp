#pragma once

#include <memory>

namespace vh {

class Game;
class Scene;

// Passengers walk past one at a time: tap those who carry illegal items.
std::unique_ptr<Scene> makeChinaWalkthrough(Game& game);
std::unique_ptr<Scene> makePhilippinesWalkthrough(Game& game);
std::unique_ptr<Scene> makeDubaiWalkthrough(Game& game);

}  // namespace vh
