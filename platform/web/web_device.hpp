#pragma once

#include "platform/core/device.hpp"

namespace vh {

// The phone or computer the page runs on: a screen wake lock, and the
// on-screen keyboard through a hidden text input of the page.
class WebDevice : public Device {
 public:
  void keepAwake() override;
  // Pointer events already come one finger at a time.
  void setTouchPointInput(bool) override {}
  void setTextInput(bool on) override;
  // The Vibration API, where the browser has it.
  void buzz(int ms) override;
};

}  // namespace vh
