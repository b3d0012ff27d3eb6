#pragma once

#include <array>
#include <string_view>

namespace vh {

// The conveyor of each country: how fast its bags run, what a miss costs,
// how often a second bag comes, and the names the stage keeps things by.
struct ConveyorMember {
  std::string_view scene;
  int bagStep;            // px down per frame
  int illegalPassedLoss;  // an illegal bag that runs off the bottom
  int legalTappedLoss;    // a legal bag that is tapped
  // Whether a second bag comes on the spawn tick, by its roll of 1, 2, 3 (field rsn).
  std::array<bool, 3> secondBagOn;
  std::string_view belt;  // the belt sprite of the layout
  std::string_view notesField, containerField, resultField;
  // Put in front of the field names pos1..pos3, rsn, rpos, spawn and rtemp.
  std::string_view rollPrefix;
};

inline constexpr std::array<ConveyorMember, 3> kConveyorMembers = {{
    {.scene = "China_Conveyor", .bagStep = 7, .illegalPassedLoss = 100, .legalTappedLoss = 100,
     .secondBagOn = {false, true, false}, .belt = "conveyor_belt", .notesField = "notes",
     .containerField = "china2_container", .resultField = "c2_result", .rollPrefix = ""},
    {.scene = "Philippines_Conveyor", .bagStep = 10, .illegalPassedLoss = 15, .legalTappedLoss = 100,
     .secondBagOn = {false, true, false}, .belt = "p2_conveyor_belt", .notesField = "p2_notes",
     .containerField = "pinas2_container", .resultField = "p2_result", .rollPrefix = "p2_"},
    {.scene = "Dubai_Conveyor", .bagStep = 14, .illegalPassedLoss = 15, .legalTappedLoss = 100,
     .secondBagOn = {true, false, true}, .belt = "d2_conveyor_belt", .notesField = "d2_notes",
     .containerField = "dubai2_container", .resultField = "d2_result", .rollPrefix = "d2_"},
}};

}  // namespace vh
