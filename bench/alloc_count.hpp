#pragma once

#include <cstdint>

namespace vh {

// Heap allocations made by this process so far (every operator new).
std::uint64_t allocationsSoFar();

}  // namespace vh
