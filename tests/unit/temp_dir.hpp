#pragma once

#include <filesystem>
#include <string>

#include "platform/core/temp_folder.hpp"

namespace vh {

// A fresh directory for one test's data, removed afterwards.
class TempDir : public ScopedTempFolder {
 public:
  TempDir() : ScopedTempFolder("vardelhold-test") {}
};

}  // namespace vh
