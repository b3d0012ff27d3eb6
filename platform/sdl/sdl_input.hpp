#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/core/display_list.hpp"
#include "platform/core/input.hpp"
#include "platform/core/screen_fit.hpp"
#include "platform/core/stage.hpp"

namespace vh {

struct StagePoint {
  double x = 0, y = 0;
};

// SDL hands finger positions as 0..1 across the window and mouse positions
// in window pixels; they are mapped back through the stage's fit in the
// window (screen_fit.hpp), as the stage renderer draws it. A touch on the
// screen round the stage lands on its edge; the mouse, as SDL's letterbox
// had it, in whole stage pixels.
StagePoint stagePointFromTouch(float nx, float ny, const ScreenFit& fit = fitStage(kStageWidth, kStageHeight));
StagePoint stagePointFromMouse(int x, int y, const ScreenFit& fit);

// Turns SDL's mouse and finger events into the game's press / move / release.
// One pointer at a time: the first finger down or the left button holds it
// until it lets go. A touch screen may report one touch twice, as a finger
// and as a mouse click; the second of such a pair is dropped. The mouse wheel
// becomes wheel steps where the mouse last was, positive when the player
// turns it towards themselves (later rows), whatever the system's direction.
class PointerTranslator {
 public:
  // How close in time (ms) and place (stage px) two presses are to be one touch.
  static constexpr std::int64_t kEchoMs = 400;
  static constexpr double kEchoDistance = 30;

  std::optional<InputRecord> translate(const SDL_Event& e);
  // The window whose fit maps an event that names none.
  void setWindow(SDL_Window* window) { window_ = window; }
  // Forgets the pointer being held (the app went to the background mid-gesture).
  void reset();

 private:
  std::optional<InputRecord> mouse(const SDL_Event& e);
  std::optional<InputRecord> finger(const SDL_Event& e);
  // The stage's fit in the event's window; the stage's own size without one.
  ScreenFit fitIn(std::uint32_t windowId) const;
  struct Press {
    std::uint32_t at;
    double x, y;
  };
  static bool echoes(const std::optional<Press>& earlier, std::uint32_t at, double x, double y);

  enum class Owner { None, Mouse, Finger };
  Owner owner_ = Owner::None;
  SDL_TouchID touch_ = 0;
  SDL_FingerID finger_ = 0;
  std::optional<Press> lastFingerPress_;
  std::optional<Press> lastMousePress_;
  std::optional<StagePoint> mouseAt_;  // hover included: the wheel needs it
  SDL_Window* window_ = nullptr;
};

// Typing as an input record: text input appends to the field that has the
// focus, backspace takes off its last whole character, Enter submits it.
// Nothing for other events.
std::optional<InputRecord> typingRecord(const SDL_Event& e);

}  // namespace vh
