#pragma once

#include <memory>

namespace vh {

class Game;
class Scene;

// Bags come down three lanes: tap those with illegal items, let the rest run off.
std::unique_ptr<Scene> makeChinaConveyor(Game& game);
std::unique_ptr<Scene> makePhilippinesConveyor(Game& game);
std::unique_ptr<Scene> makeDubaiConveyor(Game& game);

}  // namespace vh
