/*
 * Stores a picture's ops in one flat list and plays them back onto a target. An object's ops are
 * the run between two neighbouring entries of objectStart, so beginObject has to come before each
 * object's ops and endObjects after the last; whatever follows that is overlay. A replay first
 * asks the target how the object's art stands, then hands over just the ops that suit the answer.
 * The hashes let a caller compare objects between pictures without keeping the old ones.
 */
#include "platform/look/paint_list.hpp"

#include <cstring>
#include <functional>

namespace vh {

// The vectors keep their capacity, so a list reused from picture to picture seldom allocates. With
// objectStart empty, objectCount and objectOpsEnd both give 0.
void PaintList::clear() {
  background = 0;
  shake = {};
  ops.clear();
  objectStart.clear();
  objectLooks.clear();
  objectLively.clear();
  scene = 0;
  chars.clear();
}

// The offset is taken before the append: with 5 characters held, "abc" gets textAt 5 and textSize
// 3. Offsets stay good when chars grows, where pointers would not. The returned reference holds
// only until the next add, which may move the ops.
PaintOp& PaintList::add(PaintOp op, std::string_view text) {
  op.textAt = static_cast<std::uint32_t>(chars.size());
  op.textSize = static_cast<std::uint32_t>(text.size());
  chars.append(text);
  ops.push_back(op);
  return ops.back();
}

std::uint64_t objectLook(const DisplayObject& o) {
  std::uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  // Doubles go in by their bit pattern, so any change of value counts, however small.
  const auto bits = [](double d) {
    std::uint64_t u = 0;
    std::memcpy(&u, &d, sizeof u);
    return u;
  };
  mix(o.id);
  mix(static_cast<std::uint64_t>(o.kind));
  for (double d : {o.x, o.y, o.width, o.height, o.anchorX, o.anchorY, o.alpha, o.scaleX}) mix(bits(d));
  mix(o.visible ? 1 : 0);
  mix(static_cast<std::uint64_t>(o.hint.role) * 2 + (o.hint.walking ? 1 : 0));
  mix(o.fill);
  mix(std::hash<std::string>{}(o.text));
  mix(std::hash<std::string>{}(o.assetClass));
  mix(static_cast<std::uint64_t>(o.style.size));
  mix(o.style.color);
  mix(static_cast<std::uint64_t>(o.style.align));
  mix(o.style.bold ? 1 : 0);
  mix(std::hash<std::string>{}(o.style.font));
  mix(std::hash<std::string>{}(o.hint.caption));
  return h;
}

// Reads objectStart[object + 1], so object must be below objectCount. Neither the op's place nor
// its text offset is mixed in, so the same ops hash alike wherever they stand in the list.
std::uint64_t paintHash(const PaintList& list, std::size_t object) {
  std::uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  const auto bits = [](float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return static_cast<std::uint64_t>(u);
  };
  for (std::size_t i = list.objectStart[object]; i < list.objectStart[object + 1]; ++i) {
    const PaintOp& op = list.ops[i];
    if ((op.part & PaintOp::kSky) != 0) continue;
    // Each value has its own bits: kind from 0, part from 8, the flags 16 to 21, align from 24. A
    // wrapped Text (3) with part 2, and all else 0, gives 3 + 512 + 65536 = 66051.
    mix(static_cast<std::uint64_t>(op.kind) | static_cast<std::uint64_t>(op.part) << 8 |
        static_cast<std::uint64_t>(op.wrap) << 16 | static_cast<std::uint64_t>(op.mirrored) << 17 |
        static_cast<std::uint64_t>(op.caret) << 18 | static_cast<std::uint64_t>(op.style.bold) << 19 |
        static_cast<std::uint64_t>(op.style.wrap) << 20 | static_cast<std::uint64_t>(op.bleeds) << 21 |
        static_cast<std::uint64_t>(op.style.align) << 24);
    for (const float f : {op.x, op.y, op.w, op.h, op.x2, op.y2, op.radius, op.thickness, op.alpha, op.pose.dx,
                          op.pose.dy, op.pose.flash}) {
      mix(bits(f));
    }
    mix(std::hash<double>{}(op.pose.angle));
    mix(static_cast<std::uint64_t>(op.fill) << 32 | op.line);
    mix(static_cast<std::uint64_t>(op.style.size) << 32 | op.style.color);
    mix(std::hash<std::string>{}(op.style.font));
    mix(std::hash<std::string_view>{}(list.text(op)));
  }
  return h;
}

namespace {

// Which of an object's ops are drawn, given its art: none while the art is
// still coming.
struct Drawn {
  bool leftOut = false;
  bool withArt = true;
};

// An object without an Art op keeps withArt true. Coming returns at once and so outranks a Missing
// met earlier.
Drawn drawnParts(const PaintList& list, std::size_t object, PaintTarget& target) {
  Drawn d;
  for (std::size_t i = list.objectStart[object]; i < list.objectStart[object + 1]; ++i) {
    const PaintOp& op = list.ops[i];
    if (op.kind != PaintOp::Kind::Art) continue;
    switch (target.artState(op, list)) {
      case PaintTarget::ArtState::Ready: break;
      case PaintTarget::ArtState::Coming: d.leftOut = true; return d;
      case PaintTarget::ArtState::Missing: d.withArt = false; break;
    }
  }
  return d;
}

// kAlways is 0 and no mask can find it, so it is what remains at the end. Sky ops marked 5
// (kWithArt and kSky) go with the art.
bool wanted(const PaintOp& op, const Drawn& d) {
  if ((op.part & PaintOp::kWithArt) != 0 || op.kind == PaintOp::Kind::Art) return d.withArt;
  if ((op.part & PaintOp::kFallback) != 0) return !d.withArt;
  return true;
}

}  // namespace

bool replayObjects(const PaintList& list, std::size_t from, std::size_t to, PaintTarget& target, bool withSky) {
  bool leftOut = false;
  for (std::size_t o = from; o < to && o < list.objectCount(); ++o) {
    const Drawn d = drawnParts(list, o, target);
    if (d.leftOut) {
      leftOut = true;
      continue;
    }
    for (std::size_t i = list.objectStart[o]; i < list.objectStart[o + 1]; ++i) {
      const PaintOp& op = list.ops[i];
      if (!withSky && (op.part & PaintOp::kSky) != 0) continue;
      if (wanted(op, d)) target.paint(op, list, list.shake.dx, list.shake.dy);
    }
  }
  return leftOut;
}

// Looks for a sky op first, so that artState is not asked about objects that have none.
void replaySkies(const PaintList& list, std::size_t to, PaintTarget& target) {
  for (std::size_t o = 0; o < to && o < list.objectCount(); ++o) {
    bool sky = false;
    for (std::size_t i = list.objectStart[o]; i < list.objectStart[o + 1] && !sky; ++i) {
      sky = (list.ops[i].part & PaintOp::kSky) != 0;
    }
    if (!sky) continue;
    const Drawn d = drawnParts(list, o, target);
    if (d.leftOut || !d.withArt) continue;
    for (std::size_t i = list.objectStart[o]; i < list.objectStart[o + 1]; ++i) {
      const PaintOp& op = list.ops[i];
      if ((op.part & PaintOp::kSky) != 0) target.paint(op, list, list.shake.dx, list.shake.dy);
    }
  }
}

// With no objects marked, objectOpsEnd is 0 and the whole list counts as overlay.
void replayOverlay(const PaintList& list, PaintTarget& target) {
  for (std::size_t i = list.objectOpsEnd(); i < list.ops.size(); ++i) target.paint(list.ops[i], list, 0, 0);
}

}  // namespace vh
