/*
 * Picks a data folder by trying the candidates in order: each is created if need be, checked to be
 * a directory and then tested with a small probe file. The first to pass ends the search.
 */
#include "platform/core/storage_folder.hpp"

#include <fstream>
#include <string>
#include <system_error>

namespace vh {

namespace {

// A folder can be there and still be read-only (a locked-down home).
bool takesFiles(const std::filesystem::path& dir) {
  const std::filesystem::path probe = dir / ".vardelhold-write-test";
  bool written = false;
  {
    // The inner scope closes the stream before the probe is removed; some systems refuse to delete
    // an open file.
    std::ofstream out(probe, std::ios::trunc);
    written = static_cast<bool>(out << "ok");
  }
  std::error_code ec;
  std::filesystem::remove(probe, ec);
  return written;
}

}  // namespace

std::optional<std::filesystem::path> chooseStorageDir(const std::vector<std::filesystem::path>& candidates,
                                                      DebugLog log) {
  for (const std::filesystem::path& dir : candidates) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // is_directory runs only when creation gave no error, so ec still holds the first cause for
    // the log.
    if (ec || !std::filesystem::is_directory(dir, ec)) {
      log.write("no data folder at " + dir.string() + ": " + (ec ? ec.message() : "not a folder"));
      continue;
    }
    if (!takesFiles(dir)) {
      log.write("no data folder at " + dir.string() + ": it takes no new files");
      continue;
    }
    log.write("data folder: " + dir.string());
    return dir;
  }
  log.write("saved games cannot be kept: no data folder can be made");
  return std::nullopt;
}

}  // namespace vh
