/*
 * Turns the argument list into options and settles the run's seed.
 */
#include "app/launch_options.hpp"

#include <charconv>

namespace vh {

std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args) {
  LaunchOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--quit-after-first-frame") {
      options.quitAfterFirstFrame = true;
    } else if (arg == "--reduce-motion") {
      options.reduceMotion = true;
    } else if (arg == "--seed" && i + 1 < args.size()) {
      const std::string& n = args[++i];
      std::uint64_t seed = 0;
      const auto [end, error] = std::from_chars(n.data(), n.data() + n.size(), seed);
      // For "12x" from_chars reads 12 and stops at the x, so the end check refuses it; an empty or
      // too large number sets error.
      if (error != std::errc{} || end != n.data() + n.size()) return std::nullopt;
      options.seed = seed;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

std::uint64_t launchSeed(const LaunchOptions& options, std::random_device& entropy) {
  if (options.seed) return *options.seed;
  const std::uint64_t high = entropy(), low = entropy();
  // Two 32-bit draws fill the 64 bits: high 1 and low 5 give 0x100000005.
  return (high << 32) ^ low;
}

}  // namespace vh
