#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vh {

// What the command line asked for.
struct MonkeyArgs {
  enum class Action { Run, Help, Wrong } action = Action::Run;
  std::uint64_t seed = 1;
  std::int64_t events = 10000;
  std::string wrong;  // what was wrong, for Action::Wrong
};

inline constexpr const char* kMonkeyUsage =
    "usage: vardelhold-monkey [--seed S] [--events N]\n"
    "  --seed S    the seed of the random input (default 1); the same seed replays the same run\n"
    "  --events N  how many input events to throw at the game (default 10000)\n"
    "  --help      this text\n";

// The arguments after the program name.
MonkeyArgs parseMonkeyArgs(std::span<const std::string> args);

}  // namespace vh
