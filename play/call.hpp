#pragma once

#include <optional>
#include <vector>

#include "platform/core/display_list.hpp"
#include "play/scene_kit.hpp"
#include "play/tally.hpp"

namespace vh {

// One call a stage or a fight makes, as it reports it to its round
// (Round::judge): what the player did, what it is worth and where it was
// judged. The stage keeps what is its own: its sound, its log line, the
// check or cross on its own object and the rune roll.
struct Call {
  enum class Verdict {
    Right,    // award + combo, counted for the results
    Wrong,    // the loss taken, counted for the results
    Penalty,  // a life gone without a call (a bomb went off): not counted, no points drawn
  };

  Verdict verdict = Verdict::Right;
  int award = Tally::kAward;    // Right
  bool comboAsPoints = false;   // Right: the combo the player had is added first (a legal tray in some countries)
  Tally::Loss loss{};           // Wrong
  // Drawing only: where it was judged. None: the thing is gone and nothing is drawn for it.
  std::optional<SceneKit::Point> at;
  // Drawing only: the thing's own effect, told there before the points (a boss hit, a bomb
  // tapped or gone off), and what that effect moves.
  std::optional<Feedback::Kind> effect;
  std::vector<ObjectId> moved;
};

}  // namespace vh
