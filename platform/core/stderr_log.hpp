#pragma once

#include <iostream>
#include <string>

#include "platform/core/debug_log.hpp"

namespace vh {

// The real game's debug log: a line on standard error per entry.
class StderrLog : public LogSink {
 public:
  void write(const std::string& line) override { std::cerr << line << '\n'; }
};

}  // namespace vh
