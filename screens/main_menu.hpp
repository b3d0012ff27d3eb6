#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "play/scene.hpp"
#include "screens/saves_notice.hpp"

namespace vh {

// The start-up scene and the end of every run.
class MainMenu : public Scene {
 public:
  using Scene::Scene;
  void setUp() override;

 private:
  void slideTitles();
  // Nothing is kept when the backend says so, or when the data file would not open.
  void sayWhetherSavesAreKept();

  UpdateId slides_[2] = {};
  SavesNotice savesNotice_;
};

std::unique_ptr<Scene> makeMainMenu(SceneHost& host);
std::span<const std::string_view> mainMenuObjects();

}  // namespace vh
