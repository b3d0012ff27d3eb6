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
  // One line per entry; the player never sees it. Nothing is kept here, so
  // a game left running for days holds no growing list.
  void write(const std::string& line) {
    if (sink_ != nullptr) sink_->write(line);
  }
  // A failure the game plays on after: what went wrong, then why.
  void failure(const std::string& message, const std::string& details) {
    write("Error message: " + message);
    write("Details: " + details);
  }

 private:
  LogSink* sink_;
};

}  // namespace vh
