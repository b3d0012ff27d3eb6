#pragma once

#include <filesystem>
#include <string>

namespace vh {

// One thing wrong with a file the game reads: which file, and what.
struct InstallProblem {
  std::filesystem::path file;
  std::string what;

  std::string describe() const { return file.string() + ": " + what; }
};

}  // namespace vh
