#pragma once

#include "play/runes.hpp"

namespace vh {

// The two rows of the one rune design. Time is always the last kind: a rune
// that would change nothing comes as more time, under Time's number.

// Stages: a 5 % chance after every right call; runes float up or down from
// a corner, at the stage row's speed.
inline constexpr RuneRules kStageRunes = {
    .releaseAtMost = 5,
    .kinds = {RuneKind::Life, RuneKind::DoubleScore, RuneKind::Time},
    .kindCount = 3,
    .entry = RuneEntry::Corners,
};

// Fights: a 2 % chance on every tap on the boss and every tapped bomb; runes
// cross from the middle of an edge at 25 px a frame.
inline constexpr RuneRules kFightRunes = {
    .releaseAtMost = 2,
    .kinds = {RuneKind::Life, RuneKind::DoubleDamage, RuneKind::DoubleScore, RuneKind::Time},
    .kindCount = 4,
    .entry = RuneEntry::EdgeMiddles,
};
inline constexpr double kFightRuneSpeed = 25;

static_assert(kStageRunes.kinds[kStageRunes.kindCount - 1] == RuneKind::Time);
static_assert(kFightRunes.kinds[kFightRunes.kindCount - 1] == RuneKind::Time);

}  // namespace vh
