#pragma once

#include "platform/device.hpp"

namespace vh {

class SdlDevice : public Device {
 public:
  void keepAwake() override;
  // SDL already delivers touches as single points; nothing to switch.
  void setTouchPointInput(bool on) override { touchPoints_ = on; }
  void setTextInput(bool on) override;

  bool touchPoints() const { return touchPoints_; }
  bool textInput() const { return textInput_; }

 private:
  bool touchPoints_ = false;
  bool textInput_ = false;
};

}  // namespace vh
