#pragma once

#include "platform/core/device.hpp"

struct _SDL_Haptic;

namespace vh {

class SdlDevice : public Device {
 public:
  SdlDevice() = default;
  ~SdlDevice() override;
  SdlDevice(const SdlDevice&) = delete;
  SdlDevice& operator=(const SdlDevice&) = delete;

  void keepAwake() override;
  // SDL already delivers touches as single points; nothing to switch.
  void setTouchPointInput(bool on) override { touchPoints_ = on; }
  void setTextInput(bool on) override;
  // A rumble on the first haptic device SDL finds (a phone's vibrator, a
  // pad); nothing where there is none.
  void buzz(int ms) override;

  bool touchPoints() const { return touchPoints_; }
  bool textInput() const { return textInput_; }

 private:
  bool touchPoints_ = false;
  bool textInput_ = false;
  bool hapticTried_ = false;
  bool hapticReady_ = false;
  _SDL_Haptic* haptic_ = nullptr;
};

}  // namespace vh
