#pragma once

#include <vector>

#include "platform/sound/sound_names.hpp"

namespace vh::synth {

// The tune the title plays, the game's first, and the one the screens after
// it play (the character choice, the tutorials).
inline constexpr SoundId kTitleTune = soundId("airplane");
inline constexpr SoundId kAfterTitleTune = soundId("hereitcomes");

// The order both backends make the sounds in, every one once: the effects
// first, short and wanted the moment a player taps, then the title's tune,
// the one after it, and the other tunes in the table's order.
std::vector<SoundId> makingOrder();

}  // namespace vh::synth
