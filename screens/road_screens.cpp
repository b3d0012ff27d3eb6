/*
 * Provides a scene whose own setUp adds nothing to what the Scene base does.
 */
#include "screens/road_screens.hpp"

#include "app/game.hpp"

namespace vh {

namespace {

class StageScene : public Scene {
 public:
  using Scene::Scene;
  void setUp() override {}
};

}  // namespace

std::unique_ptr<Scene> makeStageScene(Game& game) { return std::make_unique<StageScene>(game); }

}  // namespace vh
