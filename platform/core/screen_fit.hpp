#pragma once

namespace vh {

// Where the stage lies on a screen of w x h pixels: fitted whole and
// centred, on whole pixels, as SDL's letterbox put it. The screen around it
// shows the backdrops' bleed, then the scene's background; touches are
// mapped back through the same fit.
struct ScreenFit {
  double scale = 1;   // screen pixels per stage pixel
  int x = 0, y = 0;   // the stage's top left corner on the screen
  int w = 0, h = 0;   // the screen's size

  double stageX(double screenX) const { return (screenX - x) / scale; }
  double stageY(double screenY) const { return (screenY - y) / scale; }
};

ScreenFit fitStage(int w, int h);

// A screen's size in pixels; the stage's own unless told otherwise.
struct ScreenSize {
  int w = 1024, h = 600;
};

}  // namespace vh
