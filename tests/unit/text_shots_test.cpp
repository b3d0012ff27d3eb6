// Text that does not fit its place, as the real SDL renderer draws it: cut
// with an ellipsis, never blank, never over its neighbours.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/game_database.hpp"
#include "platform/core/sql_database.hpp"
#include "screens/saved_games_look.hpp"
#include "shot_picture.hpp"
#include "temp_dir.hpp"

namespace vh {
namespace {

using namespace shots;

const std::string kHugeName(10240, 'x');
// The largest signed 64-bit value, and so the largest key an SQLite INTEGER PRIMARY KEY can hold:
// 19 digits.
constexpr std::int64_t kLargestId = 9223372036854775807;

// Dark pixels are ink on a light ground, bright ones ink on a darker ground. Luma from 110 to 200
// counts as neither.
bool navy(Rgb c) { return c.luma() < 110; }
bool writing(Rgb c) { return c.luma() > 200; }

// The ink rows of the box, in runs: where each line of text lies.
std::vector<std::pair<int, int>> lineBands(const Picture& p, double x, double y, double w, double h,
                                           bool (*ink)(Rgb)) {
  // Both ends of a band are inclusive. A single row without ink closes a band, so ink in rows 10
  // to 14 and 20 to 23 gives {10, 14} and {20, 23}, while lines that touch come back as one.
  std::vector<std::pair<int, int>> bands;
  bool in = false;
  for (int py = static_cast<int>(y); py < static_cast<int>(y + h); ++py) {
    const bool inked = p.countIn(x, py, w, 1, ink) > 0;
    if (inked && !in) bands.emplace_back(py, py);
    if (inked) bands.back().second = py;
    in = inked;
  }
  return bands;
}

// Returns void because the ASSERT macros need it; a failed one leaves this function, not the test
// that called it. The tests call it before they build the game on the same folder.
void writeHostileFile(const fs::path& dir) {
  SqlDatabase db;
  ASSERT_FALSE(db.open(dir / GameDatabase::kFileName));
  for (const char* create :
       {"CREATE TABLE users_progress (ID INTEGER PRIMARY KEY AUTOINCREMENT,username TEXT, character TEXT, country TEXT)",
        "CREATE TABLE story_hscores (ID INTEGER PRIMARY KEY AUTOINCREMENT,username TEXT, score LONG INT)"}) {
    ASSERT_TRUE(db.run(create).ok());
  }
  ASSERT_TRUE(db.run("INSERT INTO users_progress VALUES (?1, ?2, 'officer1', 'china')", {kLargestId, kHugeName}).ok());
  // The huge name stands between two short ones, in order of score too, so if it wrapped or
  // vanished, Ben would no longer be level with his 700.
  for (const auto& [name, score] : std::vector<std::pair<std::string, std::int64_t>>{
           {"Ana", 900}, {std::string(10240, 'y'), 800}, {"Ben", 700}}) {
    ASSERT_TRUE(db.run("INSERT INTO story_hscores (username, score) VALUES (?1, ?2)", {name, score}).ok());
  }
}

TEST(TextShots, SavedGamesShowTheLargestIdWholeAndAHugeNameCut) {
  TempDir dir;
  writeHostileFile(dir.path());
  HeadlessGame d(dir.path());
  d.start();
  d.game().changeScene("Load Game");
  const Picture p = shoot(d, "saved_games_hostile");
  ASSERT_TRUE(p.ok());
  const DisplayObject* id = d.find("row#1.1");
  const DisplayObject* name = d.find("row#1.2");
  const DisplayObject* officer = d.find("row#1.3");
  ASSERT_TRUE(id && name && officer);
  // The object keeps the whole name; the cut shows only in the picture.
  EXPECT_EQ(name->text, kHugeName);

  // The name's cell is written in, up to its edge and no further.
  EXPECT_GT(p.countIn(name->x, name->y, name->width, name->height, navy), 200) << "the name's cell is blank";
  // The strip checked leaves out a pixel at each end of the gap: with a gap of 10 it starts 1 px
  // past the name's cell and is 8 px wide, ending 1 px before the officer's.
  const double gap = officer->x - (name->x + name->width);
  EXPECT_EQ(p.countIn(name->x + name->width + 1, name->y, gap - 2, name->height, navy), 0) << "past its cell";

  // The 19 digits in full: as wide as the same text drawn with room to spare.
  DisplayList alone;
  // A copy, so that widening it leaves the game's own cell as it was.
  DisplayObject free = *id;
  free.width = 900;
  free.visible = true;
  // A white ground, so that only the digits pass as dark ink.
  alone.setBackground(0xffffffff);
  alone.add(free);
  const fs::path file = shotsDir() / "largest_id_alone.png";
  std::string error;
  ASSERT_TRUE(writeShot(alone, d.platform().catalogue, VARDELHOLD_ASSET_DIR, file, &error)) << error;
  const Picture whole(file);
  ASSERT_TRUE(whole.ok());
  // Width from the first inked column to the last, both included, whatever the gaps between
  // digits: ink from column 12 to 20 gives 9. No ink gives 0.
  const auto inkWidth = [](const Picture& pic, const DisplayObject& o, double w) {
    int right = -1, left = -1;
    for (int x = static_cast<int>(o.x); x < static_cast<int>(o.x + w); ++x) {
      if (pic.countIn(x, o.y, 1, o.height, navy) == 0) continue;
      if (left < 0) left = x;
      right = x;
    }
    return left < 0 ? 0 : right - left + 1;
  };
  const int shown = inkWidth(p, *id, id->width), full = inkWidth(whole, free, free.width);
  // Without this, two blank pictures would agree at width 0 and the comparison below would pass.
  ASSERT_GT(full, 100);
  EXPECT_NEAR(shown, full, 2) << "the ID is cut";
  EXPECT_LE(full, id->width);
}

TEST(TextShots, AHighScoreNameTooWideIsCutAndKeepsBesideItsScore) {
  TempDir dir;
  writeHostileFile(dir.path());
  HeadlessGame d(dir.path());
  d.start();
  d.game().changeScene("Story_High Scores");
  const Picture p = shoot(d, "high_scores_hostile");
  ASSERT_TRUE(p.ok());
  const DisplayObject* names = d.find("story_names");
  const DisplayObject* scores = d.find("story_scores");
  ASSERT_TRUE(names && scores);
  const auto nameLines = lineBands(p, names->left(), names->top(), names->width, names->height, writing);
  const auto scoreLines = lineBands(p, scores->left(), scores->top(), scores->width, scores->height, [](Rgb c) {
    return c.r > 200 && c.g > 160 && c.b < 120;  // the scores' yellow
  });
  // ASSERT, because the code below indexes all three bands. A name that wrapped onto a second line
  // would show here as an extra band.
  ASSERT_EQ(nameLines.size(), 3u) << "every name written, one line each";
  ASSERT_EQ(scoreLines.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // The middles are compared because letters reaching below the line make a band taller than
    // digits do: bands {100, 110} and {98, 114} have their middles at 105 and 106.
    EXPECT_NEAR((nameLines[i].first + nameLines[i].second) / 2.0, (scoreLines[i].first + scoreLines[i].second) / 2.0,
                6)
        << "line " << i;
  }
  // Nothing else is cut: the three scores, all of three digits, are as wide as each other.
  const auto widthOf = [&](const std::pair<int, int>& band) {
    int left = -1, right = -1;
    for (int x = static_cast<int>(scores->left()); x < static_cast<int>(scores->right()); ++x) {
      if (p.countIn(x, band.first, 1, band.second - band.first + 1, [](Rgb c) {
            return c.r > 200 && c.g > 160 && c.b < 120;
          }) == 0) {
        continue;
      }
      if (left < 0) left = x;
      right = x;
    }
    // One less than the inked width, which does not matter as two such results are compared with
    // each other.
    return right - left;
  };
  // 900 and 700 differ only in their first digit, hence the small tolerance.
  EXPECT_NEAR(widthOf(scoreLines[2]), widthOf(scoreLines[0]), 3) << "the last score cut";
  // The long name stays within the names' box.
  EXPECT_EQ(p.countIn(names->right() + 1, nameLines[1].first, scores->left() - names->right() - 2,
                      nameLines[1].second - nameLines[1].first + 1, writing),
            0);
}

TEST(TextShots, AGreetingWithAHugeNameStaysInItsBalloon) {
  TempDir dir;
  HeadlessGame d(dir.path());
  d.start();
  // Set before the scene change, so that name and country are in place when the scene is entered.
  d.game().state().username = kHugeName;
  d.game().state().country = "china";
  d.game().changeScene("Tutorial_1");
  const Picture p = shoot(d, "tutorial_hostile_name");
  ASSERT_TRUE(p.ok());
  const DisplayObject* greeting = d.find("tut_balloon");
  ASSERT_NE(greeting, nullptr);
  // The balloon must hold plenty of writing, since the check below would also pass if no greeting
  // were drawn at all.
  EXPECT_GT(p.countIn(greeting->left(), greeting->top(), greeting->width, greeting->height, navy), 2000);
  // Below the balloon's lower edge, right of its tail: the floor, no writing.
  EXPECT_EQ(p.countIn(430, 356, 520, 60, navy), 0);
}

}  // namespace
}  // namespace vh
