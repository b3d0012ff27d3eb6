#pragma once

#include <chrono>
#include <filesystem>

#include "platform/core/temp_folder.hpp"

namespace vh {

// A data folder of its own for each benchmark, removed when it ends.
class BenchFolder : public ScopedTempFolder {
 public:
  BenchFolder() : ScopedTempFolder("vardelhold-bench") {}
};

using BenchClock = std::chrono::steady_clock;

inline double secondsSince(BenchClock::time_point start) {
  return std::chrono::duration<double>(BenchClock::now() - start).count();
}

}  // namespace vh
