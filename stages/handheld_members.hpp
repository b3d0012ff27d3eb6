#pragma once

#include <array>
#include <string_view>

namespace vh {

// A bin's drop rectangle, tested against the tray's reference point.
struct DropRect {
  double left, right, top, bottom;
  constexpr bool contains(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The tray list, the same in every country: legal items first, then illegal
// ones. An index below kLegalTrays is a legal item.
inline constexpr std::string_view kLegalTrayPrefix = "Legal_Hand";
inline constexpr int kLegalTrays = 17;
inline constexpr std::string_view kIllegalTrayPrefix = "Illegal_Hand";
inline constexpr int kIllegalTrays = 18;

// Every tray comes up here, clear of both bins.
inline constexpr double kTrayX = 510, kTrayY = 215;

// The handheld stage of each country: how long a tray may stay, where the
// bins lie and the two scoring quirks.
struct HandheldMember {
  std::string_view scene;
  int trayTime;  // seconds before a tray expires
  DropRect goodBin, badBin;
  bool legalAddsCombo;  // a legal tray in the good bin first adds the combo it found
  bool resetsCombo;     // the combo starts at 0 on entry, in both modes
  // Names the stage keeps its values by.
  std::string_view trayListField, trayIndexField, resultField, traySecondsField;
};

inline constexpr std::array<HandheldMember, 3> kHandheldMembers = {{
    {.scene = "China_Handheld", .trayTime = 7,
     .goodBin = {.left = -35, .right = 275, .top = 230, .bottom = 600},
     .badBin = {.left = 620, .right = 960, .top = 230, .bottom = 600},
     .legalAddsCombo = false, .resetsCombo = false,
     .trayListField = "tray", .trayIndexField = "trayspawn", .resultField = "c3_result",
     .traySecondsField = "china3_TrayTime_SecondsElapsed"},
    {.scene = "Philippines_Handheld", .trayTime = 5,
     .goodBin = {.left = -35, .right = 225, .top = 230, .bottom = 500},
     .badBin = {.left = 620, .right = 910, .top = 230, .bottom = 500},
     .legalAddsCombo = true, .resetsCombo = false,
     .trayListField = "p3_tray", .trayIndexField = "p3_trayspawn", .resultField = "p3_result",
     .traySecondsField = "pinas3_TrayTime_SecondsElapsed"},
    {.scene = "Dubai_Handheld", .trayTime = 3,
     .goodBin = {.left = -35, .right = 225, .top = 230, .bottom = 500},
     .badBin = {.left = 620, .right = 910, .top = 230, .bottom = 500},
     .legalAddsCombo = false, .resetsCombo = true,
     .trayListField = "d3_tray", .trayIndexField = "d3_trayspawn", .resultField = "d3_result",
     .traySecondsField = "dubai3_TrayTime_SecondsElapsed"},
}};

// The handheld row of a scene, for tools that know the scene by name;
// nothing for any other scene.
constexpr const HandheldMember* handheldRowOf(std::string_view scene) {
  for (const HandheldMember& m : kHandheldMembers) {
    if (m.scene == scene) return &m;
  }
  return nullptr;
}

}  // namespace vh
