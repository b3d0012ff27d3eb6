// The stage renderer's animations: drawing only, on the renderer's own time.
// Nothing here writes to a display object; every effect is worked out from
// what the objects say, the drawing time and what the last draw saw.
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "platform/sdl/renderer_common.hpp"
#include "platform/sdl/stage_renderer.hpp"

namespace vh {

using namespace renderer;

namespace {

constexpr float kPi = 3.14159265f;
constexpr std::uint64_t kCueMs = 400;
constexpr std::uint64_t kBurstMs = 450;
constexpr double kLongestStep = 160;  // farther than this in one draw is a jump, not a walk


// A wave from -1 to 1 with this period, on the drawing time.
float wave(std::uint64_t ms, float periodMs, float phase = 0) {
  return std::sin(2 * kPi * (static_cast<float>(ms % 600000) / periodMs) + phase);
}

}  // namespace

StageRenderer::Pose StageRenderer::poseOf(const DisplayObject& o) const {
  Pose pose;
  if (o.kind != ObjectKind::Picture || !o.name.empty()) return pose;
  const auto it = seen_.find(o.id);
  const bool known = it != seen_.end() && it->second.assetClass == o.assetClass;
  const double dx = known ? o.x - it->second.x : 0;
  if (isBoss(o)) {
    // Always breathing a little; leaning into the way it goes.
    pose.dy = 4.0f * wave(nowMs_, 1100);
    if (dx != 0 && std::abs(dx) <= kLongestStep) pose.angle = dx > 0 ? 5.0 : -5.0;
    return pose;
  }
  // A passenger on the way steps: a bob and a sway with each stride.
  if (isWalking(o)) {
    pose.dy = -6.0f * std::abs(wave(nowMs_, 560));
    pose.angle = 3.0 * wave(nowMs_, 560);
  }
  return pose;
}

void StageRenderer::drawUnderArt(const DisplayObject& o, const Box& box, float alpha) {
  if (!isRune(o)) return;
  // A soft gold glow that swells and fades behind the rune.
  const float pulse = 0.5f + 0.5f * wave(nowMs_, 1200);
  const float r = 0.5f * std::max(box.w, box.h) * (1.05f + 0.2f * pulse);
  fillCircle(box.x + box.w / 2, box.y + box.h / 2, r, 0xf7c948ffu, alpha * (0.18f + 0.3f * pulse));
  fillCircle(box.x + box.w / 2, box.y + box.h / 2, r * 0.8f, 0xfff3b0ffu, alpha * (0.12f + 0.2f * pulse));
}

void StageRenderer::drawOverArt(const DisplayObject& o, const Box& box, float alpha) {
  if (!isBomb(o) || o.hint.fuse < 0) return;
  // The fuse's flash quickens from about once a second to seven times.
  const float burnt = static_cast<float>(std::clamp(o.hint.fuse, 0.0, 1.0));
  const float period = 1000.0f - 860.0f * burnt;
  if (std::fmod(static_cast<float>(nowMs_ % 600000), period) >= period * 0.5f) return;
  const float r = 0.42f * std::min(box.w, box.h);
  fillCircle(box.x + box.w / 2, box.y + box.h * 0.55f, r, burnt > 0.7f ? 0xffffffffu : 0xe04848ffu,
             alpha * (0.35f + 0.3f * burnt));
}

void StageRenderer::track(const DisplayList& display) {
  std::map<ObjectId, Seen> now;
  animating_ = false;
  for (const DisplayObject* o : display.objects()) {
    const bool lively = isRune(*o) || isBoss(*o) || (isBomb(*o) && o->hint.fuse >= 0);
    if (lively && o->visible && o->alpha > 0) animating_ = true;
    const auto old = seen_.find(o->id);
    const std::uint32_t lastCue = old != seen_.end() ? old->second.cueCount : 0;
    if (o->hint.cueCount != lastCue && o->hint.cue != DrawHint::Cue::None) {
      effects_.push_back({o->hint.cue == DrawHint::Cue::Right ? EffectKind::Right : EffectKind::Wrong,
                          static_cast<float>(o->hint.cueX), static_cast<float>(o->hint.cueY), nowMs_});
    }
    now.emplace(o->id, Seen{o->x, o->y, o->assetClass, o->hint.role, o->hint.fuse, o->hint.cueCount});
  }
  for (const auto& [id, was] : seen_) {
    // A bomb gone with its fuse burnt through went off where it stood.
    if (!now.contains(id) && was.role == DrawHint::Role::Bomb && was.fuse >= 1.0) {
      effects_.push_back({EffectKind::Burst, static_cast<float>(was.x), static_cast<float>(was.y), nowMs_});
    }
  }
  seen_ = std::move(now);
}

void StageRenderer::drawEffects() {
  std::erase_if(effects_, [this](const Effect& e) {
    return nowMs_ < e.start || nowMs_ - e.start > (e.kind == EffectKind::Burst ? kBurstMs : kCueMs);
  });
  if (!effects_.empty()) animating_ = true;
  for (const Effect& e : effects_) {
    const float t = static_cast<float>(nowMs_ - e.start);
    if (e.kind == EffectKind::Burst) {
      // A flash that swells and fades, with rays flung out.
      const float k = t / static_cast<float>(kBurstMs);
      const float fade = 1.0f - k;
      fillCircle(e.x, e.y, 30 + 70 * k, 0xf39c34ffu, 0.8f * fade);
      fillCircle(e.x, e.y, 18 + 45 * k, 0xf7c948ffu, 0.9f * fade);
      fillCircle(e.x, e.y, 8 + 20 * k, 0xffffffffu, fade);
      for (int i = 0; i < 8; ++i) {
        const float a = kPi / 4 * static_cast<float>(i) + 0.3f;
        const float r0 = 20 + 60 * k, r1 = 40 + 90 * k;
        thickLine(e.x + r0 * std::cos(a), e.y + r0 * std::sin(a), e.x + r1 * std::cos(a), e.y + r1 * std::sin(a), 6,
                  0xe04848ffu, fade);
      }
      continue;
    }
    // A check or a cross in a disc, popping up and fading over the judged thing.
    const float k = t / static_cast<float>(kCueMs);
    const float fade = k < 0.7f ? 1.0f : (1.0f - k) / 0.3f;
    const float r = 26 + 8 * std::min(1.0f, k * 4);
    const float cx = e.x, cy = e.y - 20 * k;
    const bool right = e.kind == EffectKind::Right;
    fillCircle(cx, cy, r + 3, 0x1f2a44ffu, fade);
    fillCircle(cx, cy, r, right ? 0x3cb371ffu : 0xe04848ffu, fade);
    if (right) {
      thickLine(cx - r * 0.45f, cy, cx - r * 0.1f, cy + r * 0.35f, 7, kWhite, fade);
      thickLine(cx - r * 0.1f, cy + r * 0.35f, cx + r * 0.5f, cy - r * 0.35f, 7, kWhite, fade);
    } else {
      thickLine(cx - r * 0.4f, cy - r * 0.4f, cx + r * 0.4f, cy + r * 0.4f, 7, kWhite, fade);
      thickLine(cx - r * 0.4f, cy + r * 0.4f, cx + r * 0.4f, cy - r * 0.4f, 7, kWhite, fade);
    }
  }
}

}  // namespace vh
