/*
 * Scales the stage by whichever screen side is tighter and centres it along the other, leaving
 * both offsets 0 when the shapes match.
 */
#include "platform/core/screen_fit.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/stage.hpp"

namespace vh {

ScreenFit fitStage(int w, int h) {
  ScreenFit fit;
  // Never 0, which would make the scale 0 and stageX() divide by it.
  fit.w = std::max(1, w), fit.h = std::max(1, h);
  const double want = static_cast<double>(kStageWidth) / kStageHeight;
  const double have = static_cast<double>(fit.w) / fit.h;
  if (std::abs(want - have) < 0.0001) {
    fit.scale = static_cast<double>(fit.w) / kStageWidth;
  } else if (want > have) {
    // Taller than the stage: the whole width, room above and below.
    fit.scale = static_cast<double>(fit.w) / kStageWidth;
    // A 1024 x 600 stage on a 2048 x 1536 screen gets scale 2 and y = (1536 - 1200) / 2 = 168.
    fit.y = (fit.h - static_cast<int>(std::floor(kStageHeight * fit.scale))) / 2;
  } else {
    fit.scale = static_cast<double>(fit.h) / kStageHeight;
    fit.x = (fit.w - static_cast<int>(std::floor(kStageWidth * fit.scale))) / 2;
  }
  return fit;
}

}  // namespace vh
