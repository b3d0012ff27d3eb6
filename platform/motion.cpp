#include "platform/motion.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vh::motion {

namespace {

constexpr float kPi = 3.14159265f;
constexpr std::uint64_t kCueMs = 400;
constexpr std::uint64_t kBurstMs = 450;
constexpr double kLongestStep = 160;  // farther than this in one draw is a jump, not a walk

constexpr std::uint32_t kGold = 0xf7c948ffu;
constexpr std::uint32_t kPaleGold = 0xfff3b0ffu;
constexpr std::uint32_t kRed = 0xe04848ffu;
constexpr std::uint32_t kWhite = 0xffffffffu;
constexpr std::uint32_t kOrange = 0xf39c34ffu;
constexpr std::uint32_t kGreen = 0x3cb371ffu;
constexpr std::uint32_t kNavy = 0x1f2a44ffu;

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
// Once in a while the plane crosses the gap under the title and the clouds
// drift a little in their panes, in steps; the rest of the time nothing
// changes at all. Each step costs a whole picture on the screen, some 14 ms
// of a core with a software GL: 25 pictures every minute and a half add
// about 0.4 % of a core to the idle menu on average.
constexpr std::uint64_t kPlaneStepMs = 125;  // eight a second while it crosses
constexpr std::uint64_t kPlaneEveryMs = 90000;
constexpr std::uint64_t kPlaneFirstMs = 4000;  // into each round of kPlaneEveryMs
constexpr std::uint64_t kPlaneCrossMs = 3000;
constexpr float kCloudDriftRounds = 8;  // crossings for a cloud to wander there and back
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

// The plane's step in its crossing, from 1; 0 while it is away.
std::uint64_t planeStepAt(std::uint64_t ms) {
  const std::uint64_t into = ms % kPlaneEveryMs;
  if (into < kPlaneFirstMs || into >= kPlaneFirstMs + kPlaneCrossMs) return 0;
  return (into - kPlaneFirstMs) / kPlaneStepMs + 1;
}

// The sky's own clock: it runs only while the plane crosses, in its steps.
std::uint64_t skyClockAt(std::uint64_t ms) {
  const std::uint64_t into = ms % kPlaneEveryMs;
  const std::uint64_t crossed = into < kPlaneFirstMs ? 0 : std::min(into - kPlaneFirstMs, kPlaneCrossMs);
  return ms / kPlaneEveryMs * kPlaneCrossMs + crossed / kPlaneStepMs * kPlaneStepMs;
}

std::uint64_t skyStepAt(std::uint64_t ms) { return skyClockAt(ms) / kPlaneStepMs * 2 + (planeStepAt(ms) > 0 ? 1 : 0); }

}  // namespace

std::optional<std::uint64_t> skyStep(const DisplayObject& o, std::uint64_t ms) {
  if (!isSky(o)) return std::nullopt;
  return skyStepAt(ms);
}

std::optional<float> planeX(std::uint64_t ms) {
  const std::uint64_t step = planeStepAt(ms);
  if (step == 0) return std::nullopt;
  const float k = static_cast<float>((step - 1) * kPlaneStepMs) / static_cast<float>(kPlaneCrossMs);
  return kPlaneFrom + (kPlaneTo - kPlaneFrom) * k;
}

void skyShapes(const Box& box, float alpha, std::uint64_t ms, Shapes& out) {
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
      out.push_back(Shape{.kind = Shape::Kind::Box, .x = box.x + (u - kPostHalf) * sx, .y = box.y + top * sy,
                          .x2 = box.x + (u + kPostHalf) * sx, .y2 = box.y + bottom * sy, .rgba = kPlaneLine,
                          .alpha = alpha});
    }
  };
  constexpr auto kDriftMs = static_cast<std::uint64_t>(kCloudDriftRounds * kPlaneCrossMs);
  const float drift = 2 * kPi * static_cast<float>(skyClockAt(ms) % kDriftMs) / static_cast<float>(kDriftMs);
  for (const Cloud& c : kClouds) {
    const float u = c.x + std::round(c.drift * std::sin(drift + c.phase));
    const float r = 20 * c.scale;
    disc_(u - 1.1f * r, c.y + 0.3f * r, 0.75f * r, kCloudWhite, 0.9f);
    disc_(u + 1.1f * r, c.y + 0.3f * r, 0.7f * r, kCloudWhite, 0.9f);
    disc_(u, c.y - 0.15f * r, r, kCloudWhite, 0.9f);
    postsOver(u - 1.85f * r, u + 1.85f * r, c.y - 1.15f * r, c.y + 1.05f * r);
  }
  if (const std::optional<float> nose = planeX(ms)) {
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

void overArt(const DisplayObject& o, const Box& box, float alpha, std::uint64_t ms, Shapes& out) {
  if (isSky(o)) skyShapes(box, alpha, ms, out);  // over the art, yet under all that lies on it
  if (!flashOn(o, ms)) return;
  // The flash turns white near the end of the fuse.
  const float burnt = static_cast<float>(std::clamp(o.hint.fuse, 0.0, 1.0));
  const float r = 0.42f * std::min(box.w, box.h);
  out.push_back(disc(box.x + box.w / 2, box.y + box.h * 0.55f, r, burnt > 0.7f ? kWhite : kRed,
                     alpha * (0.35f + 0.3f * burnt)));
}

std::uint64_t lastsMs(Effect::Kind kind) { return kind == Effect::Kind::Burst ? kBurstMs : kCueMs; }

void effectShapes(const Effect& e, std::uint64_t ms, Shapes& out) {
  if (ms < e.start || ms - e.start > lastsMs(e.kind)) return;
  const float t = static_cast<float>(ms - e.start);
  if (e.kind == Effect::Kind::Burst) {
    // A flash that swells and fades, with rays flung out.
    const float k = t / static_cast<float>(kBurstMs);
    const float fade = 1.0f - k;
    out.push_back(disc(e.x, e.y, 30 + 70 * k, kOrange, 0.8f * fade));
    out.push_back(disc(e.x, e.y, 18 + 45 * k, kGold, 0.9f * fade));
    out.push_back(disc(e.x, e.y, 8 + 20 * k, kWhite, fade));
    for (int i = 0; i < 8; ++i) {
      const float a = kPi / 4 * static_cast<float>(i) + 0.3f;
      const float r0 = 20 + 60 * k, r1 = 40 + 90 * k;
      out.push_back(stroke(e.x + r0 * std::cos(a), e.y + r0 * std::sin(a), e.x + r1 * std::cos(a),
                           e.y + r1 * std::sin(a), 6, kRed, fade));
    }
    return;
  }
  // A check or a cross in a disc, popping up and fading over the judged thing.
  const float k = t / static_cast<float>(kCueMs);
  const float fade = k < 0.7f ? 1.0f : (1.0f - k) / 0.3f;
  const float r = 26 + 8 * std::min(1.0f, k * 4);
  const float cx = e.x, cy = e.y - 20 * k;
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

void Tracker::track(const DisplayList& display, std::uint64_t ms) {
  std::map<ObjectId, Seen> now;
  animating_ = false;
  skyStep_.reset();
  for (const DisplayObject* o : display.objects()) {
    if (lively(*o) && o->visible && o->alpha > 0) animating_ = true;
    if (isSky(*o) && o->visible && o->alpha > 0) skyStep_ = skyStepAt(ms);
    const Seen* old = seen(o->id);
    const std::uint32_t lastCue = old != nullptr ? old->cueCount : 0;
    if (o->hint.cueCount != lastCue && o->hint.cue != DrawHint::Cue::None) {
      effects_.push_back({o->hint.cue == DrawHint::Cue::Right ? Effect::Kind::Right : Effect::Kind::Wrong,
                          static_cast<float>(o->hint.cueX), static_cast<float>(o->hint.cueY), ms});
    }
    now.emplace(o->id, Seen{o->x, o->y, o->assetClass, o->hint.role, o->hint.fuse, o->hint.cueCount});
  }
  for (const auto& [id, was] : seen_) {
    // A bomb gone with its fuse burnt through went off where it stood.
    if (!now.contains(id) && was.role == DrawHint::Role::Bomb && was.fuse >= 1.0) {
      effects_.push_back({Effect::Kind::Burst, static_cast<float>(was.x), static_cast<float>(was.y), ms});
    }
  }
  seen_ = std::move(now);
}

bool Tracker::changesBy(std::uint64_t ms) const {
  return animating() || (skyStep_ && skyStepAt(ms) != *skyStep_);
}

void Tracker::effectShapes(std::uint64_t ms, Shapes& out) {
  std::erase_if(effects_, [ms](const Effect& e) { return ms < e.start || ms - e.start > lastsMs(e.kind); });
  for (const Effect& e : effects_) motion::effectShapes(e, ms, out);
}

}  // namespace vh::motion
