/*
 * Holds the scene as an ordered list of owned objects, found by id, name or class with linear
 * searches. Later objects lie on top, and hitTest() searches from the end for that reason. Removed
 * objects move to a second list instead of being freed at once, so a pointer or a running handler
 * outlives its object's removal.
 */
#include "platform/display_list.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace vh {

double DisplayObject::left() const {
  const double w = width * std::abs(scaleX);
  // A negative scale mirrors the object about x, so the anchor counts from the other side: width
  // 100, anchorX 0.2, scaleX -1 and x 50 span -30 to 70 instead of 30 to 130.
  const double anchor = scaleX < 0 ? 1.0 - anchorX : anchorX;
  return x - anchor * w;
}

double DisplayObject::right() const { return left() + width * std::abs(scaleX); }

bool DisplayObject::contains(double px, double py) const {
  return px >= left() && px <= right() && py >= top() && py <= bottom();
}

ObjectId DisplayList::add(DisplayObject object) {
  object.id = nextId_++;
  object.owner = owner_;
  const ObjectId id = object.id;
  // Each object has its own allocation, so pointers from get() stay good when the vector grows.
  objects_.push_back(std::make_unique<DisplayObject>(std::move(object)));
  return id;
}

// Folds the background and the listed fields of each object into one number, in list order, so
// restacking counts as a change too. Fields not mixed in, such as name and input, leave it as it
// was.
std::uint64_t DisplayList::signature() const {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  };
  auto bits = [](double d) {
    std::uint64_t u = 0;
    std::memcpy(&u, &d, sizeof u);
    return u;
  };
  mix(background_);
  for (const auto& o : objects_) {
    mix(o->id);
    mix(bits(o->x));
    mix(bits(o->y));
    mix(bits(o->alpha));
    mix(bits(o->scaleX));
    mix(bits(o->width));
    mix(bits(o->height));
    mix(o->visible ? 1 : 0);
    mix(o->fill);
    mix(std::hash<std::string>{}(o->text));
    mix(std::hash<std::string>{}(o->assetClass));
  }
  return h;
}

std::size_t DisplayList::countNotOwnedBy(std::uint64_t owner) const {
  std::size_t n = 0;
  for (const auto& o : objects_) n += o->owner != owner ? 1 : 0;
  return n;
}

void DisplayList::remove(ObjectId id) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [id](const auto& o) { return o->id == id; });
  if (it == objects_.end()) return;
  // Only the owning pointer moves; the object keeps its address.
  removed_.push_back(std::move(*it));
  objects_.erase(it);
}

void DisplayList::clear() {
  for (auto& o : objects_) removed_.push_back(std::move(o));
  objects_.clear();
}

DisplayObject* DisplayList::get(ObjectId id) {
  for (auto& o : objects_) {
    if (o->id == id) return o.get();
  }
  return nullptr;
}

const DisplayObject* DisplayList::get(ObjectId id) const {
  for (const auto& o : objects_) {
    if (o->id == id) return o.get();
  }
  return nullptr;
}

DisplayObject* DisplayList::findByName(std::string_view name) {
  // Unnamed objects have an empty name, and would otherwise match.
  if (name.empty()) return nullptr;
  for (auto& o : objects_) {
    if (o->name == name) return o.get();
  }
  return nullptr;
}

const DisplayObject* DisplayList::findByName(std::string_view name) const {
  return const_cast<DisplayList*>(this)->findByName(name);
}

std::vector<const DisplayObject*> DisplayList::ofClass(std::string_view assetClass) const {
  std::vector<const DisplayObject*> out;
  for (const auto& o : objects_) {
    if (o->assetClass == assetClass) out.push_back(o.get());
  }
  return out;
}

std::optional<ObjectId> DisplayList::hitTest(double x, double y) const {
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
    const DisplayObject& o = **it;
    if (o.visible && !o.input.passThrough && o.contains(x, y)) return o.id;
  }
  return std::nullopt;
}

std::vector<const DisplayObject*> DisplayList::objects() const {
  std::vector<const DisplayObject*> out;
  out.reserve(objects_.size());
  for (const auto& o : objects_) out.push_back(o.get());
  return out;
}

}  // namespace vh
