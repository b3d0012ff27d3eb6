#pragma once

#include <array>

#include "platform/core/display_list.hpp"

namespace vh {

class SceneKit;

// The main menu's line saying saved games cannot be kept: white words on a
// navy tab at the foot of the stage, under the menu panel, where the light
// floor would swallow bare white text. Its objects are on the list only
// while it is needed, so the menu is otherwise exactly as it always was.
class SavesNotice {
 public:
  static constexpr const char* kName = "saves_notice";  // the words
  static constexpr const char* kBackName = "saves_notice_back";  // the navy behind them
  static constexpr const char* kEdgeName = "saves_notice_edge";  // its sky edge

  // Shows it, in the backend's words of now, or takes it off.
  void show(SceneKit& kit, bool needed);

 private:
  std::array<ObjectId, 3> ids_{};  // edge, back, words; 0 while off
};

}  // namespace vh
