#include "platform/sdl/art_maker.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

namespace vh {
namespace {

namespace fs = std::filesystem;

using Made = std::vector<std::pair<ArtMaker::Key, MadeArt>>;

// The pictures the maker hands over next. The deadline only keeps a maker
// that never makes one from hanging the test.
Made collectSome(ArtMaker& maker, std::size_t count) {
  Made made;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (made.size() < count && std::chrono::steady_clock::now() < giveUp) {
    for (auto& m : maker.collect()) made.push_back(std::move(m));
    std::this_thread::yield();
  }
  return made;
}

std::size_t bytesOf(const ArtMaker::Key& key) {
  return static_cast<std::size_t>(std::get<1>(key)) * static_cast<std::size_t>(std::get<2>(key)) * 4;
}

TEST(ArtMaker, ThePicturesItHoldsStayWithinItsRoomTillTheirPixelsAreLetGo) {
  const fs::path file = fs::path(VARDELHOLD_ASSET_DIR) / "art" / "Bomb.svg";
  const std::vector<ArtMaker::Key> keys{{"Bomb", 64, 64, {}}, {"Bomb", 64, 65, {}}, {"Bomb", 64, 66, {}}};
  // Room for the first alone; the others are each a little larger, so each goes alone.
  ArtMaker maker(3, bytesOf(keys[0]));
  for (const ArtMaker::Key& key : keys) maker.ask(key, file, false, false);

  Made first = collectSome(maker, 1);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_NE(first[0].second.surface, nullptr);
  EXPECT_EQ(maker.bytesHeld(), bytesOf(first[0].first));  // none other started beside it
  EXPECT_EQ(maker.outstanding(), 2u);

  first.clear();  // its pixels let go: the next may start
  Made second = collectSome(maker, 1);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(maker.bytesHeld(), bytesOf(second[0].first));

  // More room: the last is made while the second is still held.
  maker.setRoom(SIZE_MAX);
  Made third = collectSome(maker, 1);
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(maker.bytesHeld(), bytesOf(second[0].first) + bytesOf(third[0].first));
  third[0].second.room.reset();  // given back once copied, its surface may stay a while
  EXPECT_EQ(maker.bytesHeld(), bytesOf(second[0].first));
  second.clear();
  EXPECT_EQ(maker.bytesHeld(), 0u);
}

}  // namespace
}  // namespace vh
