/*
 * Checks what happens when a font file is damaged or missing, from the choice of a font down to
 * the pixels of a label. The fixture writes broken files into a temporary folder, and chooseFont
 * gets them in a list of candidates with a sink that keeps the log. Its result then goes to
 * textFontProblems, which reports what is wrong with the install. The last test goes through
 * StageRenderer instead and looks for the label's ink on a software surface. Tests that need a
 * good font skip where the system has no DejaVu Sans.
 */
#include "platform/sdl/font_choice.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/debug_log.hpp"
#include "platform/core/display_list.hpp"
#include "platform/sdl/stage_renderer.hpp"
#include "platform/core/temp_folder.hpp"

namespace vh {
namespace {

namespace fs = std::filesystem;

// Keeps the log in memory so a test can search it for a file's path. The DebugLog and the stage
// get only a pointer to it, so it is declared before them and outlives them.
struct KeptLines : LogSink {
  void write(const std::string& line) override { lines.push_back(line); }
  bool mentions(const fs::path& file) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(file.string()) != std::string::npos; });
  }
  std::vector<std::string> lines;
};

// A good font to stand beside the damaged ones: the system's DejaVu Sans.
fs::path systemFont() {
  for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF"}) {
    if (fs::is_regular_file(fs::path(dir) / "DejaVuSans.ttf")) return fs::path(dir) / "DejaVuSans.ttf";
  }
  return {};
}

class FontChoiceTest : public ::testing::Test {
 protected:
  // Ways a shipped font file goes bad.
  struct Damage {
    const char* name;
    std::string bytes;
  };
  static std::vector<Damage> damages() {
    std::string junk;
    // The same bytes on every run: 17, 168, 63 and so on. As 151 is odd, each run of 256 steps
    // gives every byte value once, 16 times over in all.
    for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>((i * 151 + 17) % 256));
    // The random bytes must stay last, since two tests pick them with back().
    return {{"empty", ""}, {"text", "font"}, {"random bytes", junk}};
  }
  // A good font cut short, as an interrupted copy leaves it.
  static std::string truncated(const fs::path& good) {
    std::ifstream in(good, std::ios::binary);
    std::string head(2048, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    return head;
  }
  // Replaces what an earlier case left at the same path. The unnamed stream closes at the end of
  // its statement, so the bytes are in the file before the path is returned.
  fs::path write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    return file;
  }
  ScopedTempFolder dir_{"vardelhold-fonts"};
};

TEST_F(FontChoiceTest, ADamagedFontIsPassedOverWithALogLineForTheNextGoodOne) {
  const fs::path good = systemFont();
  if (good.empty()) GTEST_SKIP() << "no DejaVu Sans";
  std::vector<Damage> cases = damages();
  cases.push_back({"cut short", truncated(good)});
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    const fs::path bad = write(dir_.path() / "own" / "DejaVuSans.ttf", d.bytes);
    // Without a fault found here, the checks below would prove nothing about passing a damaged
    // font over.
    ASSERT_TRUE(fontFault(bad).has_value());
    KeptLines log;
    const FontChoice choice = chooseFont({dir_.path() / "missing.ttf", bad, good}, DebugLog(&log));
    EXPECT_EQ(choice.file, good.string());
    // One fault from three candidates: the missing file, though first in the list, adds none.
    ASSERT_EQ(choice.faults.size(), 1u);
    EXPECT_EQ(choice.faults.front().file, bad);
    EXPECT_TRUE(log.mentions(bad)) << "the damaged font is logged";
    EXPECT_FALSE(log.mentions(dir_.path() / "missing.ttf")) << "a font that is not there is no fault";
    EXPECT_TRUE(textFontProblems(choice, dir_.path()).empty());
  }
}

TEST_F(FontChoiceTest, TheStartUpCheckNamesTheFontWhenNoneWillDo) {
  const fs::path bad = write(dir_.path() / "own" / "DejaVuSans.ttf", damages().back().bytes);
  KeptLines log;
  const std::vector<InstallProblem> damaged = textFontProblems(chooseFont({bad}, DebugLog(&log)), dir_.path());
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_EQ(damaged.front().file, bad);
  EXPECT_NE(damaged.front().what.find("font"), std::string::npos) << damaged.front().what;

  const std::vector<InstallProblem> none = textFontProblems(chooseFont({dir_.path() / "missing.ttf"}, DebugLog(&log)),
                                                            dir_.path());
  ASSERT_EQ(none.size(), 1u);
  // With no file to blame, the problem names the fonts folder under the directory passed in.
  EXPECT_EQ(none.front().file, dir_.path() / "fonts");
}

TEST_F(FontChoiceTest, LabelsStillShowWhenTheGamesOwnCopyOfItsFontIsDamaged) {
  if (systemFont().empty()) GTEST_SKIP() << "no DejaVu Sans";
  const fs::path assets = dir_.path() / "assets";
  const fs::path bad = write(assets / "fonts" / "DejaVuSans.ttf", damages().back().bytes);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1024, 600, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  ASSERT_NE(r, nullptr);
  KeptLines log;
  {
    // The inner block destroys the stage while its renderer still exists.
    StageRenderer stage(r, assets, nullptr, &log);
    EXPECT_TRUE(stage.hasFonts());
    EXPECT_NE(stage.textFont().file, bad.string());
    EXPECT_TRUE(log.mentions(bad));
    DisplayList display;
    DisplayObject label;
    label.kind = ObjectKind::Label;
    // With both anchors at 0 the box spans x 100 to 500 and y 100 to 160, the area counted below.
    label.x = 100, label.y = 100, label.width = 400, label.height = 60;
    label.anchorX = 0, label.anchorY = 0;
    label.text = "Story";
    label.style.size = 32;
    label.style.color = 0xffffffff;
    display.setBackground(0x000000ff);
    display.add(label);
    stage.draw(display);
  }
  // Some white ink where the label stands.
  long lit = 0;
  for (int y = 100; y < 160; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    // The mask drops alpha, and the rest is compared as one number: on this white-on-black label a
    // grey of 0x818181 counts, 0x808080 does not.
    for (int x = 100; x < 500; ++x) lit += (row[x] & 0x00ffffffu) > 0x00808080u ? 1 : 0;
  }
  EXPECT_GT(lit, 50) << "the label was drawn";
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace vh
