#include "platform/look/motion.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <utility>

#include "platform/core/stage.hpp"

namespace vh::motion {

namespace {

constexpr float kPi = 3.14159265f;
constexpr std::uint64_t kCueMs = 400;
constexpr std::uint64_t kBurstMs = 450;
constexpr std::uint64_t kPiecesMs = 550;
constexpr std::uint64_t kPointsMs = 900;
constexpr std::uint64_t kMilestoneMs = 500;
constexpr std::uint64_t kHitMs = 250;
constexpr std::uint64_t kHitFlashMs = 67;  // two frames at 30 a second
constexpr std::uint64_t kJoltMs = 450;
constexpr std::uint64_t kEdgeMs = 500;
constexpr std::uint64_t kShakeMs = 350;
constexpr std::uint64_t kPickedMs = 400;
constexpr std::uint64_t kPulseMs = 500;
constexpr int kMilestones[] = {10, 25, 50, 99};
constexpr float kPointsSize = 34;  // px high
constexpr float kPointsRise = 70;  // px over its time
constexpr double kLongestStep = 160;  // farther than this in one draw is a jump, not a walk

constexpr std::uint32_t kGold = 0xf7c948ffu;
constexpr std::uint32_t kPaleGold = 0xfff3b0ffu;
constexpr std::uint32_t kRed = 0xe04848ffu;
constexpr std::uint32_t kWhite = 0xffffffffu;
constexpr std::uint32_t kOrange = 0xf39c34ffu;
constexpr std::uint32_t kGreen = 0x3cb371ffu;
constexpr std::uint32_t kNavy = 0x1f2a44ffu;
constexpr std::uint32_t kBrightGreen = 0x6ee07affu;
constexpr std::uint32_t kPaleOrange = 0xffd08affu;
constexpr std::uint32_t kHeartRed = 0xff5a6effu;
constexpr std::uint32_t kPink = 0xffc2ccffu;
constexpr std::uint32_t kClockBlue = 0x4fa3e0ffu;
constexpr std::uint32_t kPaleBlue = 0xc8e8ffffu;

// A burst: a flash swelling and fading with rays flung out. One design for a
// bomb going off and a rune picked up; the look says what burst.
struct BurstLook {
  std::uint32_t outer, inner, core, rays;
  float size;  // of a bomb's
};
constexpr BurstLook kBombBurst{kOrange, kGold, kWhite, kRed, 1.0f};
// By Feedback::Rune, in the colours of what it gives: a heart, the clock, the score's gold, a hit's fire.
constexpr BurstLook kRuneBursts[] = {{kHeartRed, kPink, kWhite, kRed, 0.7f},
                                     {kClockBlue, kPaleBlue, kWhite, kWhite, 0.7f},
                                     {kGold, kPaleGold, kWhite, kOrange, 0.7f},
                                     {kOrange, kPaleOrange, kWhite, kRed, 0.7f}};

// A wave from -1 to 1 with this period, on the drawing time.
float wave(std::uint64_t ms, float periodMs, float phase = 0) {
  return std::sin(2 * kPi * (static_cast<float>(ms % 600000) / periodMs) + phase);
}

bool isBomb(const DisplayObject& o) { return o.hint.role == DrawHint::Role::Bomb; }
bool isRune(const DisplayObject& o) { return o.hint.role == DrawHint::Role::Rune; }
bool isBoss(const DisplayObject& o) { return o.hint.role == DrawHint::Role::Boss; }
bool isWalking(const DisplayObject& o) { return o.hint.role == DrawHint::Role::Walker && o.hint.walking; }

Shape disc(float x, float y, float r, std::uint32_t rgba, float alpha) {
  return Shape{.kind = Shape::Kind::Disc, .x = x, .y = y, .size = r, .rgba = rgba, .alpha = alpha};
}

Shape stroke(float x1, float y1, float x2, float y2, float width, std::uint32_t rgba, float alpha) {
  return Shape{.kind = Shape::Kind::Stroke, .x = x1, .y = y1, .x2 = x2, .y2 = y2, .size = width, .rgba = rgba,
               .alpha = alpha};
}

// The sky seen through the main menu's windows, in the backdrop's own
// 1024 x 600 units. It shows only where nothing lies over the backdrop once
// the title has slid in (beside the title, in the gap under it, beside the
// panel), so a renderer may draw it over a still picture of the whole menu.
// Each time the menu is arrived at, a little after its title has slid in,
// the plane crosses the gap under the title once and the clouds drift a
// little in their panes, in steps; then nothing changes at all until the
// menu is left and entered again. Each step costs a whole picture on the
// screen (some 14 ms of a core with a software GL), so a menu left alone
// costs nothing for its sky.
constexpr std::uint64_t kPlaneStepMs = 125;  // eight a second while it crosses
constexpr std::uint64_t kPlaneFirstMs = 1500;  // after the sky is first drawn: the titles are in by then
constexpr std::uint64_t kPlaneCrossMs = 3000;
constexpr float kCloudDriftRounds = 8;  // crossing times for a cloud to wander there and back
constexpr float kPlaneFrom = -100, kPlaneTo = 1130;  // the nose's x, off the edges
constexpr float kPlaneY = 177;                       // the gap: title above to 165, panel below from 200
constexpr float kPlaneSize = 0.8f;
constexpr float kPostHalf = 8, kPostEvery = 128;  // the window posts, as the backdrop's art has them

struct Cloud {
  float x, y, scale, drift;  // drift: how far either way it wanders
  float phase;
};
constexpr Cloud kClouds[] = {{55, 100, 0.75f, 10, 0},   {900, 80, 1.0f, 12, 2},  {985, 150, 0.6f, 8, 4},
                             {150, 250, 1.0f, 12, 1},   {250, 215, 0.6f, 8, 3},  {985, 250, 0.6f, 8, 5}};

constexpr std::uint32_t kCloudWhite = 0xffffffffu;
constexpr std::uint32_t kPlaneLine = 0x8aa0b8ffu;  // the posts and the plane's outline
constexpr std::uint32_t kSkyBlue = 0x4fa3e0ffu;

bool isSky(const DisplayObject& o) { return o.hint.role == DrawHint::Role::Sky; }

// The plane's step in its crossing, from 1; 0 while it is away. `since`
// counts from the sky's arrival.
std::uint64_t planeStepAt(std::uint64_t since) {
  if (since < kPlaneFirstMs || since >= kPlaneFirstMs + kPlaneCrossMs) return 0;
  return (since - kPlaneFirstMs) / kPlaneStepMs + 1;
}

// The sky's own clock: it runs only while the plane crosses, in its steps.
std::uint64_t skyClockAt(std::uint64_t since) {
  const std::uint64_t crossed = since < kPlaneFirstMs ? 0 : std::min(since - kPlaneFirstMs, kPlaneCrossMs);
  return crossed / kPlaneStepMs * kPlaneStepMs;
}

std::uint64_t skyStepAt(std::uint64_t since) {
  return skyClockAt(since) / kPlaneStepMs * 2 + (planeStepAt(since) > 0 ? 1 : 0);
}

Shape rect(float x1, float y1, float x2, float y2, std::uint32_t rgba, float alpha) {
  return Shape{.kind = Shape::Kind::Rect, .x = x1, .y = y1, .x2 = x2, .y2 = y2, .rgba = rgba, .alpha = alpha};
}

// Text with a navy outline, so it reads on any backdrop.
void outlinedText(const std::string& text, float x, float y, float size, std::uint32_t rgba, float alpha,
                  bool fromLeft, Shapes& out) {
  constexpr float kRim = 2;
  for (const auto& [ox, oy] : {std::pair{-kRim, 0.0f}, {kRim, 0.0f}, {0.0f, -kRim}, {0.0f, kRim}}) {
    out.push_back(Shape{.kind = Shape::Kind::Text, .x = x + ox, .y = y + oy, .size = size, .rgba = kNavy,
                        .alpha = alpha, .text = text, .fromLeft = fromLeft});
  }
  out.push_back(Shape{.kind = Shape::Kind::Text, .x = x, .y = y, .size = size, .rgba = rgba, .alpha = alpha,
                      .text = text, .fromLeft = fromLeft});
}

// 0 at the start of the effect, 1 at its end.
float progress(const Effect& e, std::uint64_t ms) {
  return std::clamp(static_cast<float>(ms - e.start) / static_cast<float>(lastsMs(e.kind)), 0.0f, 1.0f);
}

bool live(const Effect& e, std::uint64_t ms) { return ms >= e.start && ms - e.start <= lastsMs(e.kind); }

}  // namespace

std::optional<std::uint64_t> skyStep(const DisplayObject& o, std::uint64_t since) {
  if (!isSky(o)) return std::nullopt;
  return skyStepAt(since);
}

std::optional<float> planeX(std::uint64_t since) {
  const std::uint64_t step = planeStepAt(since);
  if (step == 0) return std::nullopt;
  const float k = static_cast<float>((step - 1) * kPlaneStepMs) / static_cast<float>(kPlaneCrossMs);
  return kPlaneFrom + (kPlaneTo - kPlaneFrom) * k;
}

void skyShapes(const Box& box, float alpha, std::uint64_t since, Shapes& out) {
  const float sx = box.w / 1024.0f, sy = box.h / 600.0f;
  const auto disc_ = [&](float u, float v, float r, std::uint32_t rgba, float a) {
    out.push_back(disc(box.x + u * sx, box.y + v * sy, r * sy, rgba, alpha * a));
  };
  const auto stroke_ = [&](float u1, float v1, float u2, float v2, float w, std::uint32_t rgba) {
    out.push_back(stroke(box.x + u1 * sx, box.y + v1 * sy, box.x + u2 * sx, box.y + v2 * sy, w * sy, rgba, alpha));
  };
  // The window posts in front of what was just drawn, between these heights.
  const auto postsOver = [&](float left, float right, float top, float bottom) {
    for (float u = 0; u <= 1024; u += kPostEvery) {
      if (u + kPostHalf <= left || u - kPostHalf >= right) continue;
      out.push_back(Shape{.kind = Shape::Kind::Rect, .x = box.x + (u - kPostHalf) * sx, .y = box.y + top * sy,
                          .x2 = box.x + (u + kPostHalf) * sx, .y2 = box.y + bottom * sy, .rgba = kPlaneLine,
                          .alpha = alpha});
    }
  };
  constexpr auto kDriftMs = static_cast<std::uint64_t>(kCloudDriftRounds * kPlaneCrossMs);
  const float drift = 2 * kPi * static_cast<float>(skyClockAt(since) % kDriftMs) / static_cast<float>(kDriftMs);
  for (const Cloud& c : kClouds) {
    const float u = c.x + std::round(c.drift * std::sin(drift + c.phase));
    const float r = 20 * c.scale;
    disc_(u - 1.1f * r, c.y + 0.3f * r, 0.75f * r, kCloudWhite, 0.9f);
    disc_(u + 1.1f * r, c.y + 0.3f * r, 0.7f * r, kCloudWhite, 0.9f);
    disc_(u, c.y - 0.15f * r, r, kCloudWhite, 0.9f);
    postsOver(u - 1.85f * r, u + 1.85f * r, c.y - 1.15f * r, c.y + 1.05f * r);
  }
  if (const std::optional<float> nose = planeX(since)) {
    const float n = *nose, v = kPlaneY, k = kPlaneSize;
    // Wings, tail and body, each outlined first, then filled.
    struct Part {
      float u1, v1, u2, v2, w;
    };
    constexpr Part kParts[] = {{-46, -1, -53, -7, 5},   // far wing
                               {-64, -2, -71, -9, 5},   // tail fin
                               {-72, 0, -4, 0, 10},     // body
                               {-38, 2, -50, 7, 6}};    // near wing
    for (const Part& p : kParts) stroke_(n + k * p.u1, v + k * p.v1, n + k * p.u2, v + k * p.v2, k * (p.w + 4), kPlaneLine);
    for (const Part& p : kParts) stroke_(n + k * p.u1, v + k * p.v1, n + k * p.u2, v + k * p.v2, k * p.w, kCloudWhite);
    disc_(n - 8 * k, v - 1, 2.0f, kSkyBlue, 1);
    postsOver(n - 76 * k, n, v - 14 * k, v + 13 * k);
  }
}

bool lively(const DisplayObject& o) { return isRune(o) || isBoss(o) || (isBomb(o) && o.hint.fuse >= 0); }

Pose poseOf(const DisplayObject& o, const Seen* last, std::uint64_t ms) {
  Pose pose;
  if (o.kind != ObjectKind::Picture || !o.name.empty()) return pose;
  const bool known = last != nullptr && last->assetClass == o.assetClass;
  const double dx = known ? o.x - last->x : 0;
  if (isBoss(o)) {
    // Always breathing a little; leaning into the way it goes.
    pose.dy = 4.0f * wave(ms, 1100);
    if (dx != 0 && std::abs(dx) <= kLongestStep) pose.angle = dx > 0 ? 5.0 : -5.0;
    return pose;
  }
  // A passenger on the way steps: a bob and a sway with each stride.
  if (isWalking(o)) {
    pose.dy = -6.0f * std::abs(wave(ms, 560));
    pose.angle = 3.0 * wave(ms, 560);
  }
  return pose;
}

std::optional<Glow> glowOf(const DisplayObject& o, float boxW, float boxH, std::uint64_t ms) {
  if (!isRune(o)) return std::nullopt;
  // A soft gold glow that swells and fades behind the rune.
  const float pulse = 0.5f + 0.5f * wave(ms, 1200);
  return Glow{.radius = 0.5f * std::max(boxW, boxH) * (1.05f + 0.2f * pulse),
              .alpha = 0.18f + 0.3f * pulse,
              .innerAlpha = 0.12f + 0.2f * pulse};
}

float flashPeriodMs(double fuse) {
  const float burnt = static_cast<float>(std::clamp(fuse, 0.0, 1.0));
  return 1000.0f - 860.0f * burnt;
}

bool flashOn(const DisplayObject& o, std::uint64_t ms) {
  if (!isBomb(o) || o.hint.fuse < 0) return false;
  const float period = flashPeriodMs(o.hint.fuse);
  return std::fmod(static_cast<float>(ms % 600000), period) < period * 0.5f;
}

void underArt(const DisplayObject& o, const Box& box, float alpha, std::uint64_t ms, Shapes& out) {
  const std::optional<Glow> g = glowOf(o, box.w, box.h, ms);
  if (!g) return;
  const float cx = box.x + box.w / 2, cy = box.y + box.h / 2;
  out.push_back(disc(cx, cy, g->radius, kGold, alpha * g->alpha));
  out.push_back(disc(cx, cy, g->radius * 0.8f, kPaleGold, alpha * g->innerAlpha));
}

void overArt(const DisplayObject& o, const Box& box, float alpha, std::uint64_t ms, std::uint64_t skySince,
             Shapes& out) {
  if (isSky(o)) skyShapes(box, alpha, skySince, out);  // over the art, yet under all that lies on it
  if (!flashOn(o, ms)) return;
  // The flash turns white near the end of the fuse.
  const float burnt = static_cast<float>(std::clamp(o.hint.fuse, 0.0, 1.0));
  const float r = 0.42f * std::min(box.w, box.h);
  out.push_back(disc(box.x + box.w / 2, box.y + box.h * 0.55f, r, burnt > 0.7f ? kWhite : kRed,
                     alpha * (0.35f + 0.3f * burnt)));
}

std::uint64_t lastsMs(Effect::Kind kind) {
  switch (kind) {
    case Effect::Kind::Right:
    case Effect::Kind::Wrong: return kCueMs;
    case Effect::Kind::Burst: return kBurstMs;
    case Effect::Kind::Pieces: return kPiecesMs;
    case Effect::Kind::Points: return kPointsMs;
    case Effect::Kind::Milestone: return kMilestoneMs;
    case Effect::Kind::Hit: return kHitMs;
    case Effect::Kind::Jolt: return kJoltMs;
    case Effect::Kind::Edge: return kEdgeMs;
    case Effect::Kind::Shake: return kShakeMs;
    case Effect::Kind::Picked: return kPickedMs;
    case Effect::Kind::Pulse: return kPulseMs;
  }
  return 0;
}

std::string pointsText(int points) {
  const int size = points < 0 ? -points : points;
  return (points < 0 ? "\u2212" : "+") + std::to_string(size);
}

bool milestone(int before, int after) {
  if (after <= before) return false;
  return std::find(std::begin(kMilestones), std::end(kMilestones), after) != std::end(kMilestones);
}

void effectsOf(const Feedback& f, std::uint64_t ms, bool lessMotion, std::vector<Effect>& out) {
  const auto x = static_cast<float>(f.x), y = static_cast<float>(f.y);
  switch (f.kind) {
    case Feedback::Kind::Judged:
      // A call that moved the score shows by how much; the combo's milestones burst.
      if (f.points != 0) {
        out.push_back({.kind = Effect::Kind::Points, .x = x, .y = y, .start = ms, .points = f.points,
                       .doubled = f.doubled, .still = lessMotion});
      }
      if (f.right && milestone(f.comboBefore, f.combo) && !lessMotion) {
        out.push_back({.kind = Effect::Kind::Milestone, .x = x, .y = y, .start = ms, .points = f.combo});
      }
      return;
    case Feedback::Kind::BossHit:
      if (lessMotion) return;
      for (ObjectId t : f.targets) out.push_back({.kind = Effect::Kind::Hit, .start = ms, .target = t});
      return;
    case Feedback::Kind::BombTapped:
      if (!lessMotion) out.push_back({.kind = Effect::Kind::Pieces, .x = x, .y = y, .start = ms});
      return;
    case Feedback::Kind::BombExploded:
      // Without motion the burst still says where it went off, standing still.
      out.push_back({.kind = Effect::Kind::Burst, .x = x, .y = y, .start = ms, .still = lessMotion});
      if (!lessMotion) out.push_back({.kind = Effect::Kind::Shake, .start = ms});
      return;
    case Feedback::Kind::LifeLost:
      if (lessMotion) return;
      for (ObjectId t : f.targets) out.push_back({.kind = Effect::Kind::Jolt, .start = ms, .target = t});
      out.push_back({.kind = Effect::Kind::Edge, .start = ms});
      return;
    case Feedback::Kind::RunePicked:
      // Without motion the burst only fades where it was picked up; nothing pulses.
      out.push_back({.kind = Effect::Kind::Picked, .x = x, .y = y, .start = ms, .rune = f.rune, .still = lessMotion});
      if (lessMotion) return;
      for (ObjectId t : f.targets) out.push_back({.kind = Effect::Kind::Pulse, .start = ms, .target = t});
      return;
  }
}

void nudge(const Effect& e, std::uint64_t ms, Pose& pose) {
  if (!live(e, ms)) return;
  const float k = progress(e, ms);
  const auto t = static_cast<float>(ms - e.start);
  if (e.kind == Effect::Kind::Hit) {
    // Knocked back and up, settling; washed white for the first two frames.
    const float back = (1 - k) * (1 - k);
    pose.dx += 10 * back;
    pose.dy -= 5 * back;
    if (ms - e.start < kHitFlashMs) pose.flash = 1;
  } else if (e.kind == Effect::Kind::Jolt) {
    pose.dx += 7 * (1 - k) * std::sin(2 * kPi * t / 90);
  }
}

Offset shakeOf(const Effect& e, std::uint64_t ms) {
  if (e.kind != Effect::Kind::Shake || !live(e, ms)) return {};
  const float k = progress(e, ms);
  const auto t = static_cast<float>(ms - e.start);
  // Two waves out of step, so it shakes about rather than along a line.
  return {9 * (1 - k) * std::cos(2 * kPi * t / 70), 6 * (1 - k) * std::sin(2 * kPi * t / 55 + 1)};
}

void effectShapes(const Effect& e, std::uint64_t ms, Shapes& out) {
  if (!live(e, ms)) return;
  const float t = static_cast<float>(ms - e.start);
  switch (e.kind) {
    case Effect::Kind::Hit:
    case Effect::Kind::Jolt:
    case Effect::Kind::Shake: return;  // nudges, not marks
    case Effect::Kind::Points: {
      // Rising from just above the judged thing, fading over its last part.
      const float k = progress(e, ms);
      const float fade = k < 0.6f ? 1.0f : (1.0f - k) / 0.4f;
      const float cy = e.y - 56 - (e.still ? 0 : kPointsRise * k);
      const std::string text = pointsText(e.points);
      outlinedText(text, e.x, cy, kPointsSize, e.points > 0 ? kGold : kRed, fade, false, out);
      if (e.doubled) {
        // Beside it: half the text's width on, as bold digits are about 0.7 of their height wide.
        const float half = 0.35f * kPointsSize * static_cast<float>(text.size());
        outlinedText("\u00d72", e.x + half + 6, cy, kPointsSize * 0.8f, kOrange, fade, true, out);
      }
      return;
    }
    case Effect::Kind::Milestone: {
      // A ring of gold rays flung out around the points.
      const float k = progress(e, ms), fade = 1 - k;
      const float cx = e.x, cy = e.y - 56;
      out.push_back(disc(cx, cy, 30 + 50 * k, kPaleGold, 0.5f * fade));
      for (int i = 0; i < 12; ++i) {
        const float a = kPi / 6 * static_cast<float>(i);
        const float r0 = 30 + 70 * k, r1 = 50 + 100 * k;
        out.push_back(stroke(cx + r0 * std::cos(a), cy + r0 * std::sin(a), cx + r1 * std::cos(a),
                             cy + r1 * std::sin(a), 5, i % 2 == 0 ? kGold : kBrightGreen, fade));
      }
      return;
    }
    case Effect::Kind::Pieces: {
      // A pop, and the bomb's shell in pieces flung out and falling.
      const float k = progress(e, ms), fade = 1 - k, s = t / 1000;
      if (t < 120) out.push_back(disc(e.x, e.y, 20 + 30 * t / 120, kWhite, 1 - t / 120));
      for (int i = 0; i < 8; ++i) {
        const float a = kPi / 4 * static_cast<float>(i) + 0.4f;
        const float px = e.x + 260 * s * std::cos(a), py = e.y + 260 * s * std::sin(a) + 600 * s * s;
        out.push_back(disc(px, py, 9 * (1 - 0.4f * k), kNavy, fade));
        out.push_back(disc(px, py, 5 * (1 - 0.4f * k), i % 2 == 0 ? kOrange : kGold, fade));
      }
      return;
    }
    case Effect::Kind::Edge: {
      // The screen's edge flashes red and fades: one band, as every pixel of
      // it is blended, which a software renderer feels.
      constexpr float kBand = 16, kStrength = 0.65f;
      const float a = kStrength * (1 - progress(e, ms));
      const auto w = static_cast<float>(kStageWidth), h = static_cast<float>(kStageHeight);
      out.push_back(rect(0, 0, w, kBand, kRed, a));
      out.push_back(rect(0, h - kBand, w, h, kRed, a));
      out.push_back(rect(0, kBand, kBand, h - kBand, kRed, a));
      out.push_back(rect(w - kBand, kBand, w, h - kBand, kRed, a));
      return;
    }
    case Effect::Kind::Pulse: {
      // A gold frame swelling out from the value and fading; nothing over the value itself.
      const float k = progress(e, ms), fade = 1 - k;
      const float grow = 3 + 12 * k;
      const float x0 = e.x - grow, y0 = e.y - grow, x1 = e.x + e.w + grow, y1 = e.y + e.h + grow;
      for (const auto& [ax, ay, bx, by] : {std::array{x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1},
                                           {x0, y1, x0, y0}}) {
        out.push_back(stroke(ax, ay, bx, by, 5, kGold, fade));
      }
      return;
    }
    case Effect::Kind::Burst:
    case Effect::Kind::Picked: {
      // A flash that swells and fades, with rays flung out; still, it only fades.
      const BurstLook& look =
          e.kind == Effect::Kind::Burst ? kBombBurst : kRuneBursts[static_cast<std::size_t>(e.rune)];
      const auto lasts = static_cast<float>(lastsMs(e.kind));
      const float k = e.still ? 0.3f : t / lasts, fade = 1.0f - t / lasts, z = look.size;
      out.push_back(disc(e.x, e.y, z * (30 + 70 * k), look.outer, 0.8f * fade));
      out.push_back(disc(e.x, e.y, z * (18 + 45 * k), look.inner, 0.9f * fade));
      out.push_back(disc(e.x, e.y, z * (8 + 20 * k), look.core, fade));
      for (int i = 0; i < 8; ++i) {
        const float a = kPi / 4 * static_cast<float>(i) + 0.3f;
        const float r0 = z * (20 + 60 * k), r1 = z * (40 + 90 * k);
        out.push_back(stroke(e.x + r0 * std::cos(a), e.y + r0 * std::sin(a), e.x + r1 * std::cos(a),
                             e.y + r1 * std::sin(a), 6, look.rays, fade));
      }
      return;
    }
    case Effect::Kind::Right:
    case Effect::Kind::Wrong: break;
  }
  // A check or a cross in a disc, popping up and fading over the judged thing.
  const float k = t / static_cast<float>(kCueMs);
  const float fade = k < 0.7f ? 1.0f : (1.0f - k) / 0.3f;
  const float r = 26 + 8 * std::min(1.0f, k * 4);
  const float cx = e.x, cy = e.y - (e.still ? 0 : 20 * k);
  const bool right = e.kind == Effect::Kind::Right;
  out.push_back(disc(cx, cy, r + 3, kNavy, fade));
  out.push_back(disc(cx, cy, r, right ? kGreen : kRed, fade));
  if (right) {
    out.push_back(stroke(cx - r * 0.45f, cy, cx - r * 0.1f, cy + r * 0.35f, 7, kWhite, fade));
    out.push_back(stroke(cx - r * 0.1f, cy + r * 0.35f, cx + r * 0.5f, cy - r * 0.35f, 7, kWhite, fade));
  } else {
    out.push_back(stroke(cx - r * 0.4f, cy - r * 0.4f, cx + r * 0.4f, cy + r * 0.4f, 7, kWhite, fade));
    out.push_back(stroke(cx - r * 0.4f, cy + r * 0.4f, cx + r * 0.4f, cy - r * 0.4f, 7, kWhite, fade));
  }
}

const Seen* Tracker::seen(ObjectId id) const {
  const auto it = seen_.find(id);
  return it != seen_.end() ? &it->second : nullptr;
}

void Tracker::arrive(const DisplayList& display, std::uint64_t ms) {
  ObjectId sky = 0;
  for (const DisplayObject* o : display.objects()) {
    if (isSky(*o)) {
      sky = o->id;
      break;
    }
  }
  // A scene placed afresh makes a new backdrop: a new arrival.
  if (sky != skyId_) skyArrivedMs_ = ms;
  skyId_ = sky;
}

bool Tracker::skyAtRest(std::uint64_t ms) const {
  return skyId_ != 0 && skySince(ms) >= kPlaneFirstMs + kPlaneCrossMs;
}

std::uint64_t Tracker::skySince(std::uint64_t ms) const { return ms > skyArrivedMs_ ? ms - skyArrivedMs_ : 0; }

void Tracker::overArt(const DisplayObject& o, const Box& box, float alpha, std::uint64_t ms, Shapes& out) const {
  motion::overArt(o, box, alpha, ms, skySince(ms), out);
}

void Tracker::track(const DisplayList& display, std::uint64_t ms) {
  arrive(display, ms);
  std::map<ObjectId, Seen> now;
  animating_ = false;
  skyStep_.reset();
  for (const DisplayObject* o : display.objects()) {
    if (lively(*o) && o->visible && o->alpha > 0) animating_ = true;
    if (isSky(*o) && o->visible && o->alpha > 0) skyStep_ = skyStepAt(skySince(ms));
    const Seen* old = seen(o->id);
    const std::uint32_t lastCue = old != nullptr ? old->cueCount : 0;
    if (o->hint.cueCount != lastCue && o->hint.cue != DrawHint::Cue::None) {
      effects_.push_back({.kind = o->hint.cue == DrawHint::Cue::Right ? Effect::Kind::Right : Effect::Kind::Wrong,
                          .x = static_cast<float>(o->hint.cueX),
                          .y = static_cast<float>(o->hint.cueY),
                          .start = ms,
                          .still = lessMotion_});
    }
    now.emplace(o->id, Seen{o->x, o->y, o->assetClass, o->hint.role, o->hint.fuse, o->hint.cueCount});
  }
  seen_ = std::move(now);
}

bool Tracker::changesBy(std::uint64_t ms) const {
  return animating() || (skyStep_ && skyStepAt(skySince(ms)) != *skyStep_);
}

void Tracker::notice(const DisplayList& display, std::uint64_t ms) {
  arrive(display, ms);
  const std::deque<Feedback>& told = display.told();
  // A list whose serials went back is another list: all it holds is new.
  if (!told.empty() && told.back().serial < lastTold_) lastTold_ = 0;
  const std::uint64_t lastFrame = display.frames() > 0 ? display.frames() - 1 : 0;
  const std::size_t known = effects_.size();
  for (const Feedback& f : told) {
    if (f.serial <= lastTold_) continue;
    if (noticed_ || f.frame >= lastFrame) effectsOf(f, ms, lessMotion_, effects_);
    lastTold_ = f.serial;
  }
  noticed_ = true;
  // A pulse goes round its target's box as it is now; none for a target gone or hidden.
  for (auto e = effects_.begin() + static_cast<std::ptrdiff_t>(known); e != effects_.end(); ++e) {
    const DisplayObject* o = e->kind == Effect::Kind::Pulse ? display.get(e->target) : nullptr;
    if (o == nullptr || !o->visible || !(o->alpha > 0)) continue;
    e->x = static_cast<float>(o->left()), e->y = static_cast<float>(o->top());
    e->w = static_cast<float>(o->right() - o->left()), e->h = static_cast<float>(o->height);
  }
  std::erase_if(effects_, [](const Effect& e) { return e.kind == Effect::Kind::Pulse && !(e.w > 0 && e.h > 0); });
}

Pose Tracker::poseOf(const DisplayObject& o, std::uint64_t ms) const {
  Pose pose = motion::poseOf(o, seen(o.id), ms);
  for (const Effect& e : effects_) {
    if (e.target == o.id) nudge(e, ms, pose);
  }
  return pose;
}

bool Tracker::nudged(ObjectId id, std::uint64_t ms) const {
  return std::any_of(effects_.begin(), effects_.end(),
                     [id, ms](const Effect& e) { return e.target == id && id != 0 && live(e, ms); });
}

Offset Tracker::shake(std::uint64_t ms) const {
  Offset sum;
  for (const Effect& e : effects_) {
    const Offset o = shakeOf(e, ms);
    sum.dx += o.dx, sum.dy += o.dy;
  }
  return sum;
}

void Tracker::effectShapes(std::uint64_t ms, Shapes& out) {
  std::erase_if(effects_, [ms](const Effect& e) { return ms < e.start || ms - e.start > lastsMs(e.kind); });
  for (const Effect& e : effects_) motion::effectShapes(e, ms, out);
}

ShapeText textOf(const Shape& s) {
  constexpr float kRoom = 400;
  ShapeText t;
  t.style.size = static_cast<int>(std::lround(s.size));
  t.style.bold = true;
  t.style.align = s.fromLeft ? TextAlign::Left : TextAlign::Center;
  t.box = Box{s.fromLeft ? s.x : s.x - kRoom / 2, s.y - s.size, kRoom, 2 * s.size};
  return t;
}

}  // namespace vh::motion
