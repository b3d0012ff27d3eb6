#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vh {

// What the command line of the real game asks for.
struct LaunchOptions {
  bool quitAfterFirstFrame = false;    // the benchmarks time start-up with it
  std::optional<std::uint64_t> seed;  // replay a run from a bug report
  bool reduceMotion = false;          // no shakes or flashes, points without rising
};

inline constexpr const char* kLaunchUsage =
    "usage: vardelhold [--seed N] [--reduce-motion] [--quit-after-first-frame]\n";

// Nothing when the arguments make no sense (the caller prints the usage).
std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args);

// The run's seed: the one asked for, else a fresh one from the system, so
// every launch plays different passengers and bags.
std::uint64_t launchSeed(const LaunchOptions& options, std::random_device& entropy);

}  // namespace vh
