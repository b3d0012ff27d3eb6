#pragma once

#include <string>

#include "platform/core/debug_log.hpp"

namespace vh {

// The browser game's debug log: a line in the browser's console per entry.
class WebLog : public LogSink {
 public:
  void write(const std::string& line) override;
};

}  // namespace vh
