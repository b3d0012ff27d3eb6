#include "tools/monkey/health_watch.hpp"

namespace vh {

std::optional<std::string> HealthWatch::observe(std::uint64_t generation, std::size_t boss, long health) {
  if (generation != generation_) {
    generation_ = generation;
    last_.fill(std::nullopt);
  }
  std::optional<long>& last = last_.at(boss);
  // A finishing tap may set a health already below zero to exactly 0.
  const bool settledAtZero = health == 0 && last && *last < 0;
  if (last && health > *last && !settledAtZero) {
    return "the health of " + std::string(kBossMembers[boss].scene) + " rose from " + std::to_string(*last) + " to " +
           std::to_string(health);
  }
  last = health;
  return std::nullopt;
}

}  // namespace vh
