#include "platform/sdl/sdl_device.hpp"

#include <SDL.h>

namespace vh {

void SdlDevice::keepAwake() { SDL_DisableScreenSaver(); }

void SdlDevice::setTextInput(bool on) {
  textInput_ = on;
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}

}  // namespace vh
