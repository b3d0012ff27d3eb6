#pragma once

namespace vh {

// What the game asks of the device itself.
class Device {
 public:
  virtual ~Device() = default;
  // No dimming or sleep while the app runs.
  virtual void keepAwake() = 0;
  // Touch input as single touch points, so taps on sprites arrive as taps.
  virtual void setTouchPointInput(bool on) = 0;
  // The on-screen keyboard / text input for the one editable field.
  virtual void setTextInput(bool on) = 0;
  // A short buzz of about this long, on a device that vibrates; nothing elsewhere.
  virtual void buzz(int ms) = 0;
};

}  // namespace vh
