#pragma once

#include <string>
#include <vector>

namespace vh {

// Where debug lines go: stderr in the game, memory in tests.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(const std::string& line) = 0;
};

class DebugLog {
 public:
  explicit DebugLog(LogSink* sink = nullptr) : sink_(sink) {}
  void setSink(LogSink* sink) { sink_ = sink; }
  // One line per entry; the player never sees it.
  void write(const std::string& line) {
    lines_.push_back(line);
    if (sink_ != nullptr) sink_->write(line);
  }
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

 private:
  LogSink* sink_;
  std::vector<std::string> lines_;
};

}  // namespace vh
