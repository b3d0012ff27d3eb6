// Each effect drawn by the real renderer over a real scene, kept as a PNG
// (under VH_EFFECT_SHOTS where ctest sets it, else a folder of the test's
// own), and checked for what a player would see in it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../unit/boss_play.hpp"
#include "../unit/walkthrough_play.hpp"
#include "platform/look/motion.hpp"
#include "platform/sdl/stage_renderer.hpp"

namespace vh {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};

bool near(Rgb a, std::uint32_t rgba, int tolerance) {
  return std::abs(a.r - static_cast<int>(rgba >> 24)) <= tolerance &&
         std::abs(a.g - static_cast<int>((rgba >> 16) & 0xff)) <= tolerance &&
         std::abs(a.b - static_cast<int>((rgba >> 8) & 0xff)) <= tolerance;
}

// One picture of the stage, pixel for pixel.
struct Frame {
  std::vector<std::uint32_t> px;  // ARGB
  Rgb at(int x, int y) const {
    x = std::clamp(x, 0, 1023), y = std::clamp(y, 0, 599);
    const std::uint32_t p = px[static_cast<std::size_t>(y) * 1024 + x];
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
  }
  // Pixels near this colour in the box.
  int count(std::uint32_t rgba, int x0, int y0, int x1, int y1, int tolerance = 30) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += near(at(x, y), rgba, tolerance) ? 1 : 0;
    }
    return n;
  }
  // How far the pictures differ in the box, per channel on average.
  double difference(const Frame& other, int x0, int y0, int x1, int y1) const {
    double sum = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Rgb a = at(x, y), b = other.at(x, y);
        sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      }
    }
    return sum / (3.0 * (x1 - x0) * (y1 - y0));
  }
  double brightness(int x0, int y0, int x1, int y1) const {
    double sum = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Rgb c = at(x, y);
        sum += c.r + c.g + c.b;
      }
    }
    return sum / (3.0 * (x1 - x0) * (y1 - y0));
  }
};

// The real renderer on a software surface of the stage's size, with the game's art.
class Camera {
 public:
  Camera()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, 1024, 600, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)),
        stage_(std::make_unique<StageRenderer>(renderer_, fs::path(VARDELHOLD_ASSET_DIR))) {}
  ~Camera() {
    stage_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  void setCatalogue(const AssetCatalogue* c) { stage_->setCatalogue(c); }
  void setReduceMotion(bool on) { stage_->setReduceMotion(on); }
  Frame draw(const DisplayList& display, std::uint64_t ms) {
    DrawState state;
    state.animMs = ms;
    stage_->draw(display, state);
    SDL_RenderPresent(renderer_);
    const auto* px = static_cast<const std::uint32_t*>(surface_->pixels);
    return {{px, px + static_cast<std::size_t>(surface_->w) * surface_->h}};
  }
  // The last picture as a PNG.
  void keep(const std::string& name) {
    const fs::path file = folder() / (name + ".png");
    EXPECT_EQ(IMG_SavePNG(surface_, file.string().c_str()), 0) << SDL_GetError();
  }
  bool hasFonts() const { return stage_->hasFonts(); }

 private:
  static fs::path folder() {
    static std::optional<ScopedTempFolder> own;
    if (const char* asked = std::getenv("VH_EFFECT_SHOTS"); asked != nullptr && *asked != '\0') {
      fs::create_directories(asked);
      return asked;
    }
#ifdef VH_EFFECT_SHOTS_DIR
    fs::create_directories(VH_EFFECT_SHOTS_DIR);
    return VH_EFFECT_SHOTS_DIR;
#else
    if (!own) own.emplace("vardelhold-effect-shots");
    return own->path();
#endif
  }

  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<StageRenderer> stage_;
};

std::optional<Feedback> newest(const DisplayList& display, Feedback::Kind kind) {
  std::optional<Feedback> found;
  for (const Feedback& f : display.told()) {
    if (f.kind == kind) found = f;
  }
  return found;
}

constexpr std::uint32_t kGold = 0xf7c948ffu, kRed = 0xe04848ffu, kOrange = 0xf39c34ffu;
constexpr std::uint64_t kTold = 1000;  // the drawing time the effect is first drawn at

struct WalkShots : StageTest<WalkthroughPlay> {
  Camera camera;
  void SetUp() override {
    StageTest<WalkthroughPlay>::SetUp();
    camera.setCatalogue(&d.platform().catalogue);
  }
};

TEST_F(WalkShots, PointsRiseInGoldFromARightCallAndInRedFromAWrongOneWhileTheHeartsShake) {
  ASSERT_TRUE(camera.hasFonts());
  struct Case {
    const char* name;
    int passenger;
    bool right;
    std::uint32_t colour;
  } cases[] = {{"points-right", 25, true, kGold}, {"points-wrong", 4, false, kRed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enter(1, c.passenger);
    untilTappable();
    state().score = 300;
    const DisplayList& display = d.platform().display;
    camera.draw(display, kTold - 100);
    if (c.right) queueNoRune();
    tapPerson();
    d.frames(1);
    const std::optional<Feedback> judged = newest(display, Feedback::Kind::Judged);
    ASSERT_TRUE(judged.has_value());
    camera.draw(display, kTold);
    // A quarter of the hearts' 90 ms wave on: the jolt at its widest.
    const Frame jolted = camera.draw(display, kTold + 22);
    if (!c.right) camera.keep("heart-row-shake");
    const std::uint64_t at = kTold + 150;
    const Frame shot = camera.draw(display, at);
    camera.keep(c.name);
    // The text where the rule puts it, and none of that colour there long after.
    motion::Shapes shapes;
    motion::effectShapes({.kind = motion::Effect::Kind::Points, .x = static_cast<float>(judged->x),
                          .y = static_cast<float>(judged->y), .start = kTold, .points = judged->points},
                         at, shapes);
    ASSERT_FALSE(shapes.empty());
    const int cx = static_cast<int>(shapes.back().x), cy = static_cast<int>(shapes.back().y);
    const int inked = shot.count(c.colour, cx - 60, cy - 20, cx + 60, cy + 20);
    const Frame later = camera.draw(display, kTold + 2000);
    EXPECT_GT(inked, 80) << "points text in its colour at " << cx << "," << cy;
    EXPECT_LT(later.count(c.colour, cx - 60, cy - 20, cx + 60, cy + 20), inked / 4);
    if (!c.right) {
      // The hearts left are shaken off their place, at the jolt's widest.
      const DisplayObject* heart = d.find("badge1_c1");
      ASSERT_NE(heart, nullptr);
      const int hx = static_cast<int>(heart->left()), hy = static_cast<int>(heart->top());
      const int hw = static_cast<int>(heart->width), hh = static_cast<int>(heart->height);
      const Frame& settled = later;
      EXPECT_GT(jolted.difference(settled, hx - 10, hy, hx + hw + 10, hy + hh), 8.0);
      // The rest of the top bar stands: only the hearts moved.
      EXPECT_LT(jolted.difference(settled, 560, 40, 700, 80), 1.0);
    }
  }
}

TEST_F(WalkShots, TheRisingPointsAndTheCombosLabelOverTheArchEachRead) {
  ASSERT_TRUE(camera.hasFonts());
  enter(1, 25);
  untilTappable();
  state().score = 300;
  state().combo = 11;
  const DisplayList& display = d.platform().display;
  camera.draw(display, kTold - 100);
  queueNoRune();
  tapPerson();
  d.frames(1);
  const DisplayObject* combo = d.find("c1_combo");
  ASSERT_TRUE(combo != nullptr && combo->visible) << "the combo label shows";
  ASSERT_EQ(combo->text, "+12!");
  const std::optional<Feedback> judged = newest(display, Feedback::Kind::Judged);
  ASSERT_TRUE(judged.has_value());
  camera.draw(display, kTold);
  const std::vector<std::uint64_t> times = {150, 450, 700};
  std::vector<Frame> shots;
  for (std::uint64_t ms : times) {
    shots.push_back(camera.draw(display, kTold + ms));
    if (ms == 450) camera.keep("points-beside-the-combo");
  }
  const Frame settled = camera.draw(display, kTold + 3000);  // the label alone
  const int x0 = static_cast<int>(combo->left()), x1 = static_cast<int>(combo->right());
  const int y0 = static_cast<int>(combo->top()), y1 = static_cast<int>(combo->bottom());
  // Over the whole of their rise the points leave the label as it is, and read in gold beside it.
  for (std::size_t i = 0; i < times.size(); ++i) {
    const std::uint64_t ms = times[i];
    const Frame& shot = shots[i];
    SCOPED_TRACE(ms);
    EXPECT_LT(shot.difference(settled, x0, y0, x1, y1), 1.0);
    motion::Shapes shapes;
    motion::effectShapes({.kind = motion::Effect::Kind::Points, .x = static_cast<float>(judged->x),
                          .y = static_cast<float>(judged->y), .start = kTold, .points = judged->points},
                         kTold + ms, shapes);
    ASSERT_FALSE(shapes.empty());
    const int cx = static_cast<int>(shapes.back().x), cy = static_cast<int>(shapes.back().y);
    if (ms < 600) {  // before they fade
      EXPECT_GT(shot.count(kGold, cx - 60, cy - 20, cx + 60, cy + 20), 80) << "points at " << cx << "," << cy;
    }
  }
}

struct FightShots : StageTest<BossPlay> {
  Camera camera;
  void SetUp() override {
    StageTest<BossPlay>::SetUp();
    camera.setCatalogue(&d.platform().catalogue);
  }
  const DisplayObject* boss() { return d.find(std::string(kBoss1.bossClass)); }
  std::vector<const DisplayObject*> bombs() { return d.platform().display.ofClass(kBombClass); }
};

TEST_F(FightShots, AHitWashesTheBossWhiteAndItsDoubledPointsShowTheDoubleBeside) {
  enter(kBoss1, 1);
  fields(0).doubleScoreOn = true;
  const DisplayList& display = d.platform().display;
  camera.draw(display, kTold - 100);
  ASSERT_NE(boss(), nullptr);
  const DisplayObject b = *boss();
  queueNoRune();
  d.tap(b);
  d.frames(1);
  const Frame white = camera.draw(display, kTold);
  camera.keep("boss-hit-flash");
  const Frame points = camera.draw(display, kTold + 150);
  camera.keep("points-doubled");
  const Frame after = camera.draw(display, kTold + 2000);
  const int x0 = static_cast<int>(b.left()) + 10, x1 = static_cast<int>(b.right()) - 10;
  const int y0 = static_cast<int>(b.top()) + 10, y1 = static_cast<int>(b.bottom()) - 10;
  EXPECT_GT(white.brightness(x0, y0, x1, y1), after.brightness(x0, y0, x1, y1) + 40);
  // "×2" in orange to the right of the gold points above him.
  const std::optional<Feedback> judged = newest(display, Feedback::Kind::Judged);
  ASSERT_TRUE(judged.has_value() && judged->doubled);
  const int cx = static_cast<int>(judged->x), cy = static_cast<int>(judged->y) - 56 - 12;
  EXPECT_GT(points.count(kGold, cx - 60, cy - 22, cx + 40, cy + 22), 60);
  EXPECT_GT(points.count(kOrange, cx + 30, cy - 22, cx + 130, cy + 22), 40);
  EXPECT_LT(after.count(kOrange, cx + 30, cy - 22, cx + 130, cy + 22), 10);
}

TEST_F(FightShots, AHitsPointsRiseWhereHeWasTouchedNotOnTheHealthBarAbove) {
  ASSERT_TRUE(camera.hasFonts());
  enter(kBoss1, 1);
  const DisplayList& display = d.platform().display;
  camera.draw(display, kTold - 100);
  ASSERT_NE(boss(), nullptr);
  const DisplayObject b = *boss();
  // A finger low on him, on his legs.
  const double tx = b.x + 10, ty = b.top() + 0.8 * b.height;
  queueNoRune();
  touchAt(tx, ty);
  d.frames(1);
  camera.draw(display, kTold);
  const Frame shot = camera.draw(display, kTold + 150);
  camera.keep("boss-hit-points-at-the-finger");
  const Frame after = camera.draw(display, kTold + 2000);
  const int x = static_cast<int>(tx), y = static_cast<int>(ty);
  // Gold digits just above the finger, as the rule puts them.
  const auto digits = [&](const Frame& f) { return f.count(kGold, x - 60, y - 110, x + 60, y - 30); };
  EXPECT_GT(digits(shot), digits(after) + 80);
  // The health bar and its "BOSS" over him untouched.
  const DisplayObject* bar = d.find("barColor");
  ASSERT_NE(bar, nullptr);
  const int barTop = static_cast<int>(bar->top());
  EXPECT_LT(shot.difference(after, 300, barTop - 40, 720, static_cast<int>(bar->bottom()) + 10), 0.5);
}

TEST_F(FightShots, APickedRuneBurstsWhereItWasTouchedAndTheClockItRaisedPulses) {
  struct Case {
    const char* name;
    bool lessMotion;
  } cases[] = {{"rune-picked-clock-pulse", false}, {"less-motion-rune-picked", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BossPlay p;
    p.d.start();
    Camera cam;
    cam.setCatalogue(&p.d.platform().catalogue);
    cam.setReduceMotion(c.lessMotion);
    p.enter(kBoss1, 1);
    p.queueOneTo(2, 100);  // a rune
    p.queueBelow(0, 4);    // from the left
    p.queueBelow(3, 4);    // more time
    p.queueNoRune();
    const DisplayObject* b = p.d.find(std::string(kBoss1.bossClass));
    ASSERT_NE(b, nullptr);
    p.d.tap(*b);
    p.d.frames(8);  // floated in
    const DisplayObject* rune = p.d.find("pu4");
    ASSERT_NE(rune, nullptr);
    const DisplayList& display = p.d.platform().display;
    cam.draw(display, kTold - 100);
    const int tx = static_cast<int>(rune->x) + 10, ty = static_cast<int>(rune->y) + 10;
    p.touchAt(tx, ty);
    p.d.frames(1);
    ASSERT_EQ(p.field("runes"), "0");
    cam.draw(display, kTold);
    const Frame shot = cam.draw(display, kTold + 120);
    cam.keep(c.name);
    const Frame after = cam.draw(display, kTold + 2000);
    // A bluish burst centred where the finger was, gone once it faded.
    const auto bluish = [&](const Frame& f) {
      int n = 0;
      for (int y = ty - 40; y < ty + 40; ++y) {
        for (int x = tx - 40; x < tx + 40; ++x) {
          const Rgb px = f.at(x, y);
          n += px.b > 150 && px.b > px.r + 30 ? 1 : 0;
        }
      }
      return n;
    };
    EXPECT_GT(bluish(shot), 800);
    EXPECT_LT(bluish(after), 100);
    // A frame round the clock it raised, just outside its box; none with less motion.
    const DisplayObject* clock = p.d.find("timer_boss");
    ASSERT_NE(clock, nullptr);
    const int l = static_cast<int>(clock->left()), r = static_cast<int>(clock->right());
    const int t = static_cast<int>(clock->top()), btm = static_cast<int>(clock->bottom());
    const double framed = shot.difference(after, l - 12, t - 12, r + 12, t) +
                          shot.difference(after, l - 12, btm, r + 12, btm + 12) +
                          shot.difference(after, l - 12, t, l, btm) + shot.difference(after, r, t, r + 12, btm);
    if (c.lessMotion) EXPECT_LT(framed, 1.0);
    else EXPECT_GT(framed, 80.0);

  }
}

TEST_F(FightShots, ATappedBombFliesApartAndAnExplosionShakesTheScreenAndFlashesItsEdgeRed) {
  enter(kBoss1, 2, 3);
  d.waitMs(1600);  // a bomb, landed
  ASSERT_FALSE(bombs().empty());
  const DisplayList& display = d.platform().display;
  const DisplayObject bomb = *bombs().front();
  const int bx = static_cast<int>(bomb.x), by = static_cast<int>(bomb.y);
  camera.draw(display, kTold - 100);
  queueNoRune();
  d.tap(bomb);
  d.frames(1);
  camera.draw(display, kTold);
  const Frame pieces = camera.draw(display, kTold + 80);
  camera.keep("bomb-tapped-pieces");
  const Frame gone = camera.draw(display, kTold + 2000);
  // Navy shell pieces with orange and gold hearts, flung about where it was.
  auto shards = [&](const Frame& f) {
    return f.count(kOrange, bx - 60, by - 60, bx + 60, by + 60, 25) + f.count(kGold, bx - 60, by - 60, bx + 60, by + 60, 25);
  };
  EXPECT_GT(shards(pieces), shards(gone) + 60);

  // The next bomb left alone goes off.
  while (bombs().empty()) d.frames(1);
  const ObjectId next = bombs().front()->id;
  std::uint64_t t = kTold + 5000;
  while (display.get(next) != nullptr) {
    d.frames(1);
    camera.draw(display, t += 33);
  }
  const std::uint64_t boom = t;
  // The moment the shake is widest across.
  std::uint64_t widest = boom;
  motion::Offset most;
  for (std::uint64_t ms = boom; ms < boom + 100; ++ms) {
    const motion::Offset o = motion::shakeOf({.kind = motion::Effect::Kind::Shake, .start = boom}, ms);
    if (std::abs(o.dx) > std::abs(most.dx)) most = o, widest = ms;
  }
  ASSERT_GE(std::abs(most.dx), 4);
  const Frame shaken = camera.draw(display, widest);
  camera.keep("explosion-shake-red-edge");
  const Frame still = camera.draw(display, boom + 3000);
  camera.keep("after-the-shake");
  // Inside the red edge the shaken picture is the still one moved by the
  // shake, far closer so than left in its own place.
  const int dx = static_cast<int>(std::lround(most.dx)), dy = static_cast<int>(std::lround(most.dy));
  auto difference = [&](int ox, int oy) {
    double sum = 0;
    for (int y = 60; y < 540; y += 2) {
      for (int x = 60; x < 964; x += 2) {
        const Rgb a = still.at(x, y), b = shaken.at(x + ox, y + oy);
        sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      }
    }
    return sum;
  };
  const double moved = difference(dx, dy), inPlace = difference(0, 0);
  EXPECT_LT(moved, inPlace * 0.4) << "shake " << dx << "," << dy;
  // The edge of the screen red, on every side, and not once it faded.
  for (const auto& [x, y] : {std::pair{4, 300}, {1019, 300}, {512, 4}, {512, 595}}) {
    const Rgb e = shaken.at(x, y), s = still.at(x, y);
    EXPECT_GT(e.r - (e.g + e.b) / 2, s.r - (s.g + s.b) / 2 + 40) << x << "," << y;
  }
}

TEST_F(FightShots, WithLessMotionTheBossIsNotWashedNothingShakesAndTheEdgeStaysButThePointsShow) {
  camera.setReduceMotion(true);
  enter(kBoss1, 2, 3);
  const DisplayList& display = d.platform().display;
  camera.draw(display, kTold - 100);
  ASSERT_NE(boss(), nullptr);
  const DisplayObject b = *boss();
  queueNoRune();
  d.tap(b);
  d.frames(1);
  const Frame hit = camera.draw(display, kTold);
  camera.keep("less-motion-boss-hit");
  const Frame after = camera.draw(display, kTold + 2000);
  const int x0 = static_cast<int>(b.left()) + 10, x1 = static_cast<int>(b.right()) - 10;
  const int y0 = static_cast<int>(b.top()) + 10, y1 = static_cast<int>(b.bottom()) - 10;
  EXPECT_LT(hit.brightness(x0, y0, x1, y1), after.brightness(x0, y0, x1, y1) + 15);
  const std::optional<Feedback> judged = newest(display, Feedback::Kind::Judged);
  ASSERT_TRUE(judged.has_value());
  const int cx = static_cast<int>(judged->x), cy = static_cast<int>(judged->y) - 56;
  EXPECT_GT(hit.count(kGold, cx - 60, cy - 22, cx + 40, cy + 22), 30);  // the points, standing

  // An explosion: the picture stays in place and its edge is not red.
  d.waitMs(1000);
  while (bombs().empty()) d.frames(1);
  const ObjectId next = bombs().front()->id;
  std::uint64_t t = kTold + 5000;
  while (display.get(next) != nullptr) {
    d.frames(1);
    camera.draw(display, t += 33);
  }
  const Frame boom = camera.draw(display, t + 30);
  camera.keep("less-motion-explosion");
  const Frame still = camera.draw(display, t + 3000);
  EXPECT_LT(boom.difference(still, 30, 120, 300, 560), 2.0);  // beside the boss and the burst
  for (const auto& [x, y] : {std::pair{4, 300}, {1019, 300}, {512, 595}}) {
    const Rgb e = boom.at(x, y), s = still.at(x, y);
    EXPECT_LT(std::abs(e.r - s.r) + std::abs(e.g - s.g) + std::abs(e.b - s.b), 12) << x << "," << y;
  }
}

}  // namespace
}  // namespace vh
