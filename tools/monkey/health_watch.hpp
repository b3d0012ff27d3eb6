#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "bosses/boss_members.hpp"

namespace vh {

// A boss's health never rises within a fight. Each boss is watched on its own
// field; a new scene is a new fight.
class HealthWatch {
 public:
  // The health read from boss `boss`'s field in scene `generation`.
  std::optional<std::string> observe(std::uint64_t generation, std::size_t boss, long health);

 private:
  std::uint64_t generation_ = 0;
  std::array<std::optional<long>, kBossMembers.size()> last_{};
};

}  // namespace vh
