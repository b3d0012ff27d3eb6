#pragma once

#include <filesystem>
#include <string>

#include "platform/temp_folder.hpp"

namespace vh {

// A fresh directory for one test's data, removed afterwards.
class TempDir {
 public:
  TempDir() : path_(makeTempFolder("vardelhold-test")) {}
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace vh
