/*
 * Builds a path pattern and lets mkdtemp create the folder.
 */
#include "platform/core/temp_folder.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace vh {

std::filesystem::path makeTempFolder(std::string_view prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  // mkdtemp overwrites the X's in place, so pattern then holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

}  // namespace vh
