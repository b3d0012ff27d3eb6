/*
 * Writes a paint list as JSON text. opJson turns one op into an object with the fields its kind
 * uses, and overlay collects those past the last object's; both public functions share it, so the
 * overlay reads the same in either. The library keeps an object's keys sorted, so the order in
 * which fields are set here does not show in the text.
 */
#include "platform/look/paint_list_json.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

namespace vh {

namespace {

// Widened to double before rounding, so 0.1f is written as 0.1 and not with the float's long tail
// of digits.
double hundredths(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

const char* kindName(PaintOp::Kind k) {
  switch (k) {
    case PaintOp::Kind::Rect: return "rect";
    case PaintOp::Kind::Rounded: return "rounded";
    case PaintOp::Kind::Art: return "art";
    case PaintOp::Kind::Text: return "text";
    case PaintOp::Kind::Field: return "field";
    case PaintOp::Kind::Disc: return "disc";
    case PaintOp::Kind::Stroke: return "stroke";
  }
  return "?";
}

nlohmann::json opJson(const PaintOp& op, const PaintList& list) {
  nlohmann::json j{{"kind", kindName(op.kind)}, {"x", hundredths(op.x)}, {"y", hundredths(op.y)},
                   {"fill", op.fill}, {"alpha", hundredths(op.alpha)}};
  switch (op.kind) {
    case PaintOp::Kind::Rounded:
      // A rounded box gets its three own fields, then falls through for w and h.
      j["radius"] = hundredths(op.radius), j["thickness"] = hundredths(op.thickness), j["line"] = op.line;
      [[fallthrough]];
    case PaintOp::Kind::Rect:
    case PaintOp::Kind::Art:
      j["w"] = hundredths(op.w), j["h"] = hundredths(op.h);
      break;
    case PaintOp::Kind::Text:
    case PaintOp::Kind::Field:
      j["w"] = hundredths(op.w), j["h"] = hundredths(op.h);
      j["size"] = op.style.size, j["bold"] = op.style.bold, j["font"] = op.style.font;
      j["wrap"] = op.wrap;
      break;
    case PaintOp::Kind::Disc:
      // A disc's radius travels in w, so it is written as r.
      j["r"] = hundredths(op.w);
      break;
    case PaintOp::Kind::Stroke:
      j["x2"] = hundredths(op.x2), j["y2"] = hundredths(op.y2), j["width"] = hundredths(op.thickness);
      break;
  }
  if (op.textSize > 0) j["text"] = std::string(list.text(op));
  if (op.kind == PaintOp::Kind::Art) {
    j["mirrored"] = op.mirrored;
    // hundredths takes a float, so the angle is rounded here without passing through one.
    j["pose"] = {hundredths(op.pose.dx), hundredths(op.pose.dy), std::round(op.pose.angle * 100) / 100,
                 hundredths(op.pose.flash)};
  }
  if (op.kind == PaintOp::Kind::Field) j["caret"] = op.caret;
  if (op.bleeds) j["bleeds"] = true;
  return j;
}

nlohmann::json overlay(const PaintList& list) {
  nlohmann::json ops = nlohmann::json::array();
  for (std::size_t i = list.objectOpsEnd(); i < list.ops.size(); ++i) ops.push_back(opJson(list.ops[i], list));
  return ops;
}

}  // namespace

// dump throws when a text is not valid UTF-8.
std::string overlayJson(const PaintList& list) { return overlay(list).dump(); }

std::string paintListJson(const PaintList& list) {
  nlohmann::json objects = nlohmann::json::array();
  for (std::size_t o = 0; o < list.objectCount(); ++o) {
    // An object that drew nothing still gives an empty array, so an index into objects stays the
    // object's place.
    nlohmann::json ops = nlohmann::json::array();
    for (std::size_t i = list.objectStart[o]; i < list.objectStart[o + 1]; ++i) {
      nlohmann::json op = opJson(list.ops[i], list);
      // Written as a number, 5 for a sky's op; overlay ops carry no part.
      op["part"] = list.ops[i].part;
      ops.push_back(std::move(op));
    }
    objects.push_back(std::move(ops));
  }
  return nlohmann::json{{"background", list.background},
                        {"shake", {hundredths(list.shake.dx), hundredths(list.shake.dy)}},
                        {"objects", std::move(objects)},
                        {"over", overlay(list)}}
      .dump();
}

}  // namespace vh
