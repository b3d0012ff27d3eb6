#include "platform/core/random_source.hpp"

namespace vh {

double RandomSource::next() {
  if (!queued_.empty()) {
    const double v = queued_.front();
    queued_.pop_front();
    return v;
  }
  // 53 random bits give every double in [0, 1) on a 2^-53 grid, the same on every machine.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace vh
