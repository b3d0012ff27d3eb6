/*
 * Runs artPieces over small pictures built in memory and checks the rectangles it returns. A
 * function of x and y sets each picture's alpha, so the test knows which pixels show, and the
 * pieces are compared with the picture pixel by pixel or by total area. The bounds on area and
 * piece count leave the exact cuts open, except where a clear gap must be left out.
 */
#include "platform/sdl/art_pieces.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vh {
namespace {

// ASSERT macros return from a test early; this deleter frees the surface then too.
struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// A picture whose alpha at each pixel comes from the function.
Surface picture(int w, int h, const std::function<std::uint8_t(int, int)>& alpha) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < h; ++y) {
    // The pitch is in bytes and may exceed w * 4, so the row is found on a byte pointer before the
    // cast.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) row[x] = (static_cast<std::uint32_t>(alpha(x, y)) << 24) | 0x336699u;
  }
  return s;
}

// Holds only for the 32-bit ARGB8888 surfaces picture() makes, where alpha is the top byte of each
// pixel.
std::uint8_t alphaAt(const SDL_Surface* s, int x, int y) {
  return static_cast<std::uint8_t>(
      reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x] >> 24);
}

// The pieces cover every pixel that shows exactly once, and a piece marked
// solid holds no see-through pixel.
TEST(ArtPieces, CoverWhatShowsOnceAndCopyOnlyWhatIsSolid) {
  struct Case {
    std::string name;
    int w, h;
    std::function<std::uint8_t(int, int)> alpha;
    // An upper limit, not an exact count; 0 means no piece may come back.
    std::size_t mostPieces;
  };
  const std::vector<Case> cases = {
      {"solid", 40, 40, [](int, int) { return std::uint8_t{255}; }, 1},
      {"clear", 40, 40, [](int, int) { return std::uint8_t{0}; }, 0},
      {"panel with soft edges", 100, 60,
       [](int x, int y) {
         if (x < 3 || x > 96 || y < 2 || y > 57) return std::uint8_t{0};
         return (x == 3 || x == 96 || y == 2 || y == 57) ? std::uint8_t{128} : std::uint8_t{255};
       },
       12},
      {"stripes", 50, 80, [](int, int y) { return (y % 40) < 10 ? std::uint8_t{60} : std::uint8_t{0}; }, 8},
      {"diagonal", 33, 47, [](int x, int y) { return x == y ? std::uint8_t{255} : std::uint8_t{0}; }, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Surface s = picture(c.w, c.h, c.alpha);
    const std::vector<ArtPiece> pieces = artPieces(s.get());
    std::vector<int> covered(static_cast<std::size_t>(c.w * c.h), 0);
    for (const ArtPiece& p : pieces) {
      // The loops below would pass over an empty piece unnoticed.
      ASSERT_GT(p.w, 0);
      ASSERT_GT(p.h, 0);
      ASSERT_LE(p.x + p.w, c.w);
      ASSERT_LE(p.y + p.h, c.h);
      for (int y = p.y; y < p.y + p.h; ++y) {
        for (int x = p.x; x < p.x + p.w; ++x) {
          ++covered[static_cast<std::size_t>(y * c.w + x)];
          if (p.opaque) {
            ASSERT_EQ(alphaAt(s.get(), x, y), 255) << "at " << x << "," << y;
          }
        }
      }
    }
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        const int n = covered[static_cast<std::size_t>(y * c.w + x)];
        ASSERT_LE(n, 1) << "drawn twice at " << x << "," << y;
        // A clear pixel may be covered or not: the diagonal's 33 lone pixels fit in 12 pieces only
        // if some pieces take in clear ones.
        if (alphaAt(s.get(), x, y) != 0) {
          ASSERT_EQ(n, 1) << "left out at " << x << "," << y;
        }
      }
    }
    EXPECT_LE(pieces.size(), c.mostPieces) << "pieces that line up are joined";
  }
}

TEST(ArtPieces, ThePanelsSolidMiddleIsOneCopiedPiece) {
  const Surface s = picture(100, 60, [](int x, int y) {
    if (x < 3 || x > 96 || y < 2 || y > 57) return std::uint8_t{0};
    return (x == 3 || x == 96 || y == 2 || y == 57) ? std::uint8_t{128} : std::uint8_t{255};
  });
  // Fully solid are columns 4 to 95 and rows 3 to 56, 92 by 54; asking for 32 rows leaves 22 to
  // blended bands.
  int solidPixels = 0;
  for (const ArtPiece& p : artPieces(s.get())) solidPixels += p.opaque ? p.w * p.h : 0;
  // Only the bands holding the soft top and bottom rows are blended right
  // across; in the others everything between the two soft columns is copied.
  EXPECT_GE(solidPixels, 92 * 32);
}

TEST(ArtPieces, AClearGapBetweenTwoPartsIsLeftOut) {
  // Two faint lanes 40 px apart, as on a conveyor belt.
  const Surface s = picture(200, 64, [](int x, int) {
    return (x >= 20 && x < 60) || (x >= 100 && x < 140) ? std::uint8_t{60} : std::uint8_t{0};
  });
  int area = 0;
  for (const ArtPiece& p : artPieces(s.get())) area += p.w * p.h;
  // Exactly the two lanes, 5120 pixels; one piece spanning both would take 120 * 64 = 7680.
  EXPECT_EQ(area, 2 * 40 * 64);
}

}  // namespace
}  // namespace vh
