#include "platform/core/saves_kept.hpp"

#include <utility>

namespace vh {

void SavesKept::set(bool kept) {
  if (kept == kept_) return;
  kept_ = kept;
  tell();
}

void SavesKept::setNotice(std::string_view notice) {
  if (notice == notice_) return;
  notice_ = std::string(notice);
  tell();
}

SavesKept::WatchId SavesKept::watch(std::function<void()> onChange) {
  watcher_ = std::move(onChange);
  watcherId_ = ++lastId_;
  return watcherId_;
}

void SavesKept::unwatch(WatchId id) {
  if (id == 0 || id != watcherId_) return;
  watcher_ = nullptr;
  watcherId_ = 0;
}

void SavesKept::tell() {
  if (!watcher_) return;
  // A copy: the watcher may let itself go, or put another in its place.
  const std::function<void()> watcher = watcher_;
  watcher();
}

}  // namespace vh
