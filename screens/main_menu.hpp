#pragma once

#include <memory>

#include "play/scene.hpp"

namespace vh {

// The start-up scene and the end of every run.
class MainMenu : public Scene {
 public:
  using Scene::Scene;
  void setUp() override;

 private:
  void slideTitles();

  UpdateId slides_[2] = {};
};

std::unique_ptr<Scene> makeMainMenu(SceneHost& host);

}  // namespace vh
