#pragma once

#include "stage_fixture.hpp"

namespace vh {

// The China walkthrough, driven frame by frame with chosen passengers.
struct WalkthroughPlay : StagePlay {
  // Enters the stage in a mode, with a first passenger from the people list
  // (index 0..19 legal, 20..39 illegal), and runs the 4 s countdown.
  void enter(int select, int firstPassenger, int lives = 3) {
    enterAs("China_Walkthrough", select, lives, "officer1");
    queuePassenger(firstPassenger);
    d.waitMs(4000);
  }
  void queuePassenger(int index) { queueBelow(index, 40); }

  const DisplayObject* person() {
    for (const DisplayObject* o : d.platform().display.objects()) {
      if (o->assetClass.starts_with("Legal1_") || o->assetClass.starts_with("Illegal1_")) return o;
    }
    return nullptr;
  }
  void untilTappable() {
    for (int i = 0; i < 100 && field("tappable") != "true"; ++i) d.frames(1);
    ASSERT_EQ(field("tappable"), "true");
  }
  // Runs until the passenger now on screen has gone and the next one came
  // (or the results showed).
  void untilNext() {
    const int now = number("passengers");
    for (int i = 0; i < 200 && number("passengers") == now && field("result").empty(); ++i) d.frames(1);
  }
  void tapPerson() {
    ASSERT_NE(person(), nullptr);
    d.tap(*person());
  }
};

}  // namespace vh
