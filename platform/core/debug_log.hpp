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
  // Control characters (a name's line break, a terminal escape) are written
  // as escapes, so text from a player or a data file cannot start a line of
  // its own that reads like the game's.
  void write(const std::string& line) {
    if (sink_ != nullptr) sink_->write(hasControl(line) ? escaped(line) : line);
  }
  // A failure the game plays on after: what went wrong, then why.
  void failure(const std::string& message, const std::string& details) {
    write("Error message: " + message);
    write("Details: " + details);
  }

 private:
  static bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; }
  static bool hasControl(const std::string& line) {
    for (char c : line) {
      if (isControl(c)) return true;
    }
    return false;
  }
  static std::string escaped(const std::string& line) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (char c : line) {
      if (!isControl(c)) {
        out += c;
      } else if (c == '\n') {
        out += "\\n";
      } else if (c == '\r') {
        out += "\\r";
      } else if (c == '\t') {
        out += "\\t";
      } else {
        const auto b = static_cast<unsigned char>(c);
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0xf];
      }
    }
    return out;
  }

  LogSink* sink_;
};

}  // namespace vh
