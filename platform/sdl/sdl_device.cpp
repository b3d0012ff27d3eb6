/*
 * Passes device requests on to SDL, opening the rumble hardware only when first needed.
 */
#include "platform/sdl/sdl_device.hpp"

#include <SDL.h>

namespace vh {

SdlDevice::~SdlDevice() {
  // The device has to be closed while its subsystem still runs.
  if (haptic_ != nullptr) SDL_HapticClose(haptic_);
  if (hapticReady_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlDevice::keepAwake() { SDL_DisableScreenSaver(); }

void SdlDevice::setTextInput(bool on) {
  textInput_ = on;
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}

void SdlDevice::buzz(int ms) {
  if (!hapticTried_) {
    // Looked for once, at the first buzz: most desktops have nothing to find.
    hapticTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    hapticReady_ = true;
    if (SDL_NumHaptics() > 0) haptic_ = SDL_HapticOpen(0);
    if (haptic_ != nullptr && SDL_HapticRumbleInit(haptic_) != 0) {
      SDL_HapticClose(haptic_);
      haptic_ = nullptr;
    }
  }
  // A negative length would wrap in the cast: -1 becomes 4294967295, which SDL takes as endless.
  if (haptic_ != nullptr && ms > 0) SDL_HapticRumblePlay(haptic_, 0.6f, static_cast<Uint32>(ms));
}

}  // namespace vh
