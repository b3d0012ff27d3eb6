#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace vh {

// A new, empty folder under the system's temporary folder, named
// <prefix>-XXXXXX; for tools and tests that need a data folder of their own.
// Throws std::runtime_error when none can be made.
std::filesystem::path makeTempFolder(std::string_view prefix);

// Such a folder, removed with everything in it when this goes.
class ScopedTempFolder {
 public:
  explicit ScopedTempFolder(std::string_view prefix) : path_(makeTempFolder(prefix)) {}
  ~ScopedTempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScopedTempFolder(const ScopedTempFolder&) = delete;
  ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace vh
