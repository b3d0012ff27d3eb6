#pragma once

#include <chrono>
#include <filesystem>

#include "platform/temp_folder.hpp"

namespace vh {

// A data folder of its own for each benchmark, removed when it ends.
class BenchFolder {
 public:
  BenchFolder() : path_(makeTempFolder("vardelhold-bench")) {}
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

using BenchClock = std::chrono::steady_clock;

inline double secondsSince(BenchClock::time_point start) {
  return std::chrono::duration<double>(BenchClock::now() - start).count();
}

}  // namespace vh
