#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vh {

// Whether the player's saved games can be kept now, as the backend finds it
// (a data folder it can use, a browser store that takes the file), and the
// line the main menu shows while they cannot. The browser's store may fail or
// come back at any time, even between frames, so one watcher (the main menu
// while it is shown) is told of each change.
class SavesKept {
 public:
  using WatchId = std::uint64_t;

  static constexpr std::string_view kOnThisComputer = "Saved games can't be kept on this computer right now";
  static constexpr std::string_view kInThisBrowser = "Saved games can't be kept in this browser right now";

  explicit SavesKept(std::string_view notice = kOnThisComputer) : notice_(notice) {}
  SavesKept(const SavesKept&) = delete;
  SavesKept& operator=(const SavesKept&) = delete;

  bool kept() const { return kept_; }
  // The watcher hears of it only when it changes.
  void set(bool kept);

  const std::string& notice() const { return notice_; }
  void setNotice(std::string_view notice);

  // The one watcher: a new one takes the place of the last. An id that is
  // not the current watcher's is let go of quietly.
  WatchId watch(std::function<void()> onChange);
  void unwatch(WatchId id);
  bool watched() const { return watcher_ != nullptr; }

 private:
  void tell();

  bool kept_ = true;
  std::string notice_;
  std::function<void()> watcher_;
  WatchId watcherId_ = 0;
  WatchId lastId_ = 0;
};

}  // namespace vh
