#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/game_database.hpp"
#include "platform/core/saves_kept.hpp"
#include "platform/core/stage.hpp"
#include "screens/saves_notice.hpp"
#include "temp_dir.hpp"
#include "tools/headless/headless_game.hpp"

namespace vh {
namespace {

// ---- SavesKept on its own -------------------------------------------------

TEST(SavesKeptTest, TellsItsOneWatcherOfEachChangeAndOfNothingElse) {
  SavesKept saves;
  EXPECT_TRUE(saves.kept());
  EXPECT_EQ(saves.notice(), SavesKept::kOnThisComputer);

  int first = 0, second = 0;
  const SavesKept::WatchId a = saves.watch([&] { ++first; });
  saves.set(true);  // no change
  EXPECT_EQ(first, 0);
  saves.set(false);
  saves.set(false);
  EXPECT_FALSE(saves.kept());
  EXPECT_EQ(first, 1);
  saves.setNotice(SavesKept::kInThisBrowser);
  saves.setNotice(SavesKept::kInThisBrowser);
  EXPECT_EQ(saves.notice(), SavesKept::kInThisBrowser);
  EXPECT_EQ(first, 2);

  // A new watcher takes the old one's place; the old id lets go of nothing.
  const SavesKept::WatchId b = saves.watch([&] { ++second; });
  EXPECT_NE(a, b);
  saves.unwatch(a);
  EXPECT_TRUE(saves.watched());
  saves.set(true);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
  saves.unwatch(b);
  EXPECT_FALSE(saves.watched());
  saves.set(false);
  EXPECT_EQ(second, 1);

  const SavesKept browser(SavesKept::kInThisBrowser);
  EXPECT_EQ(browser.notice(), SavesKept::kInThisBrowser);
}

TEST(SavesKeptTest, AWatcherMayLetItselfGoOrPutAnotherInItsPlace) {
  SavesKept saves;
  int replaced = 0, told = 0;
  SavesKept::WatchId id = 0;
  // Whatever the watcher held (here a string) must outlive its own call.
  id = saves.watch([&, held = std::string(64, 'x')] {
    ++told;
    saves.unwatch(id);
    id = saves.watch([&] { ++replaced; });
    EXPECT_EQ(held.size(), 64u);
  });
  saves.set(false);
  saves.set(true);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(replaced, 1);
}

// ---- The main menu's notice ----------------------------------------------

constexpr double kPanelFoot = 570;  // the menu panel's lower edge (layouts/main_menu.json)

bool overlaps(const DisplayObject& a, const DisplayObject& b) {
  return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

bool noticeShown(const HeadlessGame& d) {
  for (const char* name : {SavesNotice::kName, SavesNotice::kBackName, SavesNotice::kEdgeName}) {
    if (d.find(name) != nullptr) return true;
  }
  return false;
}

// The words are said, in the backend's text, on an opaque panel under the
// menu panel, over nothing that answers a touch.
void expectNoticeSays(const HeadlessGame& d, std::string_view text) {
  const DisplayObject* words = d.find(SavesNotice::kName);
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->kind, ObjectKind::Label);
  EXPECT_TRUE(words->visible);
  EXPECT_EQ(words->text, text);
  EXPECT_GE(words->top(), kPanelFoot);
  EXPECT_LE(words->bottom(), kStageHeight);
  EXPECT_GE(words->left(), 0);
  EXPECT_LE(words->right(), kStageWidth);

  bool onOpaque = false;
  for (const DisplayObject* o : d.platform().display.objects()) {
    if (o == words) break;
    if (o->kind == ObjectKind::Panel && (o->fill & 0xffu) == 0xffu && o->left() <= words->left() &&
        o->right() >= words->right() && o->top() <= words->top() && o->bottom() >= words->bottom()) {
      onOpaque = true;
    }
  }
  EXPECT_TRUE(onOpaque) << "the words need a panel of their own under them";
  for (const DisplayObject* o : d.platform().display.objects()) {
    if (o->input.click || o->input.tap) {
      EXPECT_FALSE(overlaps(*o, *words)) << o->name << " is covered";
    }
  }
}

struct Case {
  const char* what;
  // Prepares the test's folder and answers the storage folder to give the game.
  std::function<std::filesystem::path(const std::filesystem::path&)> storage;
  bool backendKeeps;
  bool noticed;
};

TEST(SavesNoticeTest, TheMainMenuSaysSoOnlyWhenNothingCanBeKept) {
  const std::vector<Case> cases = {
      {"a working data folder", [](const std::filesystem::path& dir) { return dir; }, true, false},
      {"a storage folder that is a plain file",
       [](const std::filesystem::path& dir) {
         std::ofstream(dir / "plain") << "x";
         return dir / "plain";
       },
       true, true},
      {"a data file that is not a database",
       [](const std::filesystem::path& dir) {
         std::ofstream file(dir / GameDatabase::kFileName, std::ios::binary);
         for (int i = 0; i < 64; ++i) file << "these are not the pages of a database, only words. ";
         return dir;
       },
       true, true},
      {"a backend with no folder to use", [](const std::filesystem::path& dir) { return dir; }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    HeadlessGame d(c.storage(dir.path()));
    d.platform().savesKept.set(c.backendKeeps);
    d.start();
    ASSERT_EQ(d.game().sceneName(), "Main Menu");
    EXPECT_EQ(noticeShown(d), c.noticed);
    if (c.noticed) expectNoticeSays(d, SavesKept::kOnThisComputer);
    d.frames(30);  // the title slide and the rest of the menu go on as ever
    EXPECT_EQ(noticeShown(d), c.noticed);
    d.click(*d.find("btn_story"));
    EXPECT_EQ(d.game().sceneName(), "Select Game");
    EXPECT_FALSE(noticeShown(d));
  }
}

TEST(SavesNoticeTest, ComesAndGoesWhileTheMenuIsShown) {
  TempDir dir;
  HeadlessGame d(dir.path());
  d.start();
  d.frames(30);  // the title halves have met: the picture stands still
  const std::size_t plain = d.platform().display.size();
  const std::uint64_t plainPicture = d.platform().display.signature();
  SavesKept& saves = d.platform().savesKept;

  // As the browser's store fails and recovers between frames.
  for (int round = 0; round < 2; ++round) {
    saves.set(false);
    expectNoticeSays(d, saves.notice());
    const std::size_t withNotice = d.platform().display.size();
    EXPECT_GT(withNotice, plain);
    saves.setNotice(SavesKept::kInThisBrowser);
    expectNoticeSays(d, SavesKept::kInThisBrowser);
    EXPECT_EQ(d.platform().display.size(), withNotice);  // the same line, new words
    saves.setNotice(SavesKept::kOnThisComputer);
    d.frames(1);
    saves.set(true);
    EXPECT_FALSE(noticeShown(d));
    d.frames(1);
    EXPECT_EQ(d.platform().display.size(), plain);
    EXPECT_EQ(d.platform().display.signature(), plainPicture);
  }
}

TEST(SavesNoticeTest, AFileThatWouldNotOpenKeepsItUpWhateverTheBackendSays) {
  TempDir dir;
  std::ofstream(dir.path() / GameDatabase::kFileName) << std::string(2048, '?');
  HeadlessGame d(dir.path());
  d.start();
  expectNoticeSays(d, SavesKept::kOnThisComputer);
  d.platform().savesKept.set(false);
  d.platform().savesKept.set(true);
  expectNoticeSays(d, SavesKept::kOnThisComputer);
}

TEST(SavesNoticeTest, LeavingTheMenuLetsGoOfItsWatcher) {
  TempDir dir;
  HeadlessGame d(dir.path());
  d.start();
  SavesKept& saves = d.platform().savesKept;
  EXPECT_TRUE(saves.watched());
  d.click(*d.find("btn_credits"));
  d.frames(2);  // the menu is gone from memory: a call left behind would touch freed memory
  ASSERT_EQ(d.game().sceneName(), "Credits");
  EXPECT_FALSE(saves.watched());
  const std::size_t objects = d.platform().display.size();
  const std::uint64_t picture = d.platform().display.signature();
  saves.set(false);
  saves.setNotice(SavesKept::kInThisBrowser);
  EXPECT_FALSE(noticeShown(d));
  EXPECT_EQ(d.platform().display.size(), objects);
  EXPECT_EQ(d.platform().display.signature(), picture);

  // Back at the menu, it says what is so now, and hears of changes again.
  d.game().changeScene(SceneId::MainMenu);
  expectNoticeSays(d, SavesKept::kInThisBrowser);
  saves.set(true);
  EXPECT_FALSE(noticeShown(d));
}

}  // namespace
}  // namespace vh
