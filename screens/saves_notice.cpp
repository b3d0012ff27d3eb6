#include "screens/saves_notice.hpp"

#include "platform/core/platform.hpp"
#include "play/scene_kit.hpp"

namespace vh {

namespace {
// A tab standing on the stage's foot, under the menu panel (which ends at
// y 570), edged in sky as the panel is.
constexpr double kX = 512, kBottom = 600, kWidth = 500, kHeight = 26, kEdge = 2;
constexpr std::uint32_t kNavy = 0x1f2a44ff, kSky = 0x4fa3e0ff, kWhite = 0xffffffff;
constexpr int kTextSize = 16;

DisplayObject tab(const char* name, ObjectKind kind, double edge) {
  DisplayObject o;
  o.name = name;
  o.kind = kind;
  o.x = kX;
  o.y = kBottom;
  o.anchorY = 1;
  o.width = kWidth + 2 * edge;
  o.height = kHeight + edge;
  // Nothing to press: a tap goes to whatever lies below, as before.
  o.input.passThrough = true;
  return o;
}
}  // namespace

void SavesNotice::show(SceneKit& kit, bool needed) {
  DisplayList& display = kit.platform().display;
  if (!needed) {
    for (ObjectId& id : ids_) {
      if (id != 0) display.remove(id);
      id = 0;
    }
    return;
  }
  if (ids_[0] == 0) {
    DisplayObject edge = tab(kEdgeName, ObjectKind::Panel, kEdge);
    edge.fill = kSky;
    DisplayObject back = tab(kBackName, ObjectKind::Panel, 0);
    back.fill = kNavy;
    DisplayObject words = tab(kName, ObjectKind::Label, 0);
    words.style.size = kTextSize;
    words.style.bold = true;
    words.style.color = kWhite;
    words.style.font = "Quicksand";
    ids_ = {display.add(std::move(edge)), display.add(std::move(back)), display.add(std::move(words))};
  }
  if (DisplayObject* words = display.get(ids_[2])) words->text = kit.platform().savesKept.notice();
}

}  // namespace vh
