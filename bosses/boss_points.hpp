#pragma once

#include "platform/core/random_source.hpp"
#include "platform/core/stage.hpp"
#include "play/boss_fields.hpp"

namespace vh {

// A random point of the fight's area, moved `margin` px inward near the
// stage's edges: destinations, teleports, route points and bomb targets.
inline void randomBossPoint(RandomSource& random, const BossFields& f, int& x, int& y, int margin) {
  x = f.LowW + random.belowN(f.HighW - f.LowW + 1);
  y = f.LowH + random.belowN(f.HighH - f.LowH + 1);
  if (x <= margin) x += margin;
  if (y <= margin) y += margin;
  if (x + margin >= kStageWidth) x -= margin;
  if (y + margin >= kStageHeight) y -= margin;
}

// One unit step of v toward target.
inline void stepToward(double& v, int target) {
  if (v < target) v += 1;
  else if (v > target) v -= 1;
}

}  // namespace vh
