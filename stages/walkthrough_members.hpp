#pragma once

#include <array>
#include <string_view>

namespace vh {

// The walkthrough of each country: who walks past and how fast.
struct WalkthroughMember {
  std::string_view scene;
  // The people list: legal passengers first, then illegal ones.
  std::string_view legalPrefix;
  int legalCount;
  std::string_view illegalPrefix;
  int illegalCount;
  int walkInStep;  // px per frame
  // Names the stage keeps its values by.
  std::string_view peopleField, randomField, clickedField;
};

inline constexpr std::array<WalkthroughMember, 3> kWalkthroughMembers = {{
    {.scene = "China_Walkthrough", .legalPrefix = "Legal1_", .legalCount = 20, .illegalPrefix = "Illegal1_",
     .illegalCount = 20, .walkInStep = 60, .peopleField = "people", .randomField = "randomP",
     .clickedField = "clicked"},
    {.scene = "Philippines_Walkthrough", .legalPrefix = "Legal2_", .legalCount = 10, .illegalPrefix = "Illegal2_",
     .illegalCount = 12, .walkInStep = 80, .peopleField = "people_p1", .randomField = "randomP_p1",
     .clickedField = "clicked_p1"},
    {.scene = "Dubai_Walkthrough", .legalPrefix = "Legal3_", .legalCount = 10, .illegalPrefix = "Illegal3_",
     .illegalCount = 10, .walkInStep = 100, .peopleField = "people_d1", .randomField = "randomP_d1",
     .clickedField = "clicked_d1"},
}};

}  // namespace vh
