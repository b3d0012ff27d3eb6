/*
 * Holds the scene's objects and finds them by id, name, class or point. add hands out rising ids
 * and appends, so the vector stays sorted by id; slotOf's binary search depends on that, and
 * hitTest walks the same order backwards. Objects taken off the list move to removed_ instead of
 * being destroyed at once, so pointers to them hold while removed_ keeps them.
 */
#include "platform/core/display_list.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace vh {

double DisplayObject::left() const {
  const double w = width * std::abs(scaleX);
  // A negative scaleX mirrors the object, so its anchor counts from the other side. With x 100,
  // width 40, anchorX 0.25 and scaleX -1 the anchor becomes 0.75, and the object spans 70 to 110
  // instead of 90 to 130.
  const double anchor = scaleX < 0 ? 1.0 - anchorX : anchorX;
  return x - anchor * w;
}

double DisplayObject::right() const { return left() + width * std::abs(scaleX); }

bool DisplayObject::contains(double px, double py) const {
  return px >= left() && px <= right() && py >= top() && py <= bottom();
}

ObjectId DisplayList::add(DisplayObject object) {
  // The list sets id and owner itself, replacing whatever the caller filled in.
  object.id = nextId_++;
  object.owner = owner_;
  const ObjectId id = object.id;
  objects_.push_back(std::make_unique<DisplayObject>(std::move(object)));
  return id;
}

// Folds the background and the listed fields of each object into one number, in list order, so
// swapping two objects changes it too. Fields not mixed here have no effect. std::hash may differ
// between builds, so compare values only within one run.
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

DisplayList::Slot DisplayList::slotOf(ObjectId id) const {
  // Finds the first id not below the wanted one. With ids 1, 4 and 7, a search for 5 stops at 7,
  // which does not match, so the result is end().
  const auto it = std::lower_bound(objects_.begin(), objects_.end(), id,
                                   [](const std::unique_ptr<DisplayObject>& o, ObjectId want) { return o->id < want; });
  return it != objects_.end() && (*it)->id == id ? it : objects_.end();
}

void DisplayList::remove(ObjectId id) {
  const Slot slot = slotOf(id);
  if (slot == objects_.end()) return;
  // slotOf returns a const iterator; moving the object out needs a mutable one at the same
  // position.
  const auto it = objects_.begin() + (slot - objects_.cbegin());
  removed_.push_back(std::move(*it));
  objects_.erase(it);
  std::erase_if(unlisted_, [id](const auto& u) { return u.first == id; });
}

void DisplayList::clear() {
  // nextId_ is not reset, so an id kept from before the clear cannot match a later object.
  for (auto& o : objects_) removed_.push_back(std::move(o));
  objects_.clear();
  unlisted_.clear();
  told_.clear();  // the effects belong to the scene that was left
}

void DisplayList::tell(Feedback feedback) {
  constexpr std::size_t kKept = 16;
  // Serials go on rising when old entries drop out: after 20 calls the last 16 remain, still with
  // their own numbers.
  feedback.serial = nextSerial_++;
  feedback.frame = frames_;
  told_.push_back(std::move(feedback));
  if (told_.size() > kKept) told_.pop_front();
}

DisplayObject* DisplayList::get(ObjectId id) {
  const Slot slot = slotOf(id);
  return slot == objects_.end() ? nullptr : slot->get();
}

const DisplayObject* DisplayList::get(ObjectId id) const {
  const Slot slot = slotOf(id);
  return slot == objects_.end() ? nullptr : slot->get();
}

void DisplayList::addUnlisted(ObjectId anchor, Unlisted lookup) {
  // A lookup lives only as long as its anchor, so one for an absent anchor is not stored.
  if (get(anchor) == nullptr) return;
  unlisted_.emplace_back(anchor, std::move(lookup));
}

DisplayObject* DisplayList::findByName(std::string_view name) {
  // Without this check an empty name would match the first unnamed object.
  if (name.empty()) return nullptr;
  for (auto& o : objects_) {
    if (o->name == name) return o.get();
  }
  return nullptr;
}

const DisplayObject* DisplayList::findByName(std::string_view name) const {
  // The cast selects the overload above, which modifies nothing. Listed objects win over the
  // lookups, which are tried in the order they were added and only through this const version.
  if (const DisplayObject* o = const_cast<DisplayList*>(this)->findByName(name)) return o;
  if (name.empty()) return nullptr;
  for (const auto& [anchor, lookup] : unlisted_) {
    if (const DisplayObject* o = lookup(name)) return o;
  }
  return nullptr;
}

std::vector<const DisplayObject*> DisplayList::ofClass(std::string_view assetClass) const {
  std::vector<const DisplayObject*> out;
  for (const auto& o : objects_) {
    if (o->assetClass == assetClass) out.push_back(o.get());
  }
  return out;
}

std::optional<ObjectId> DisplayList::hitTest(double x, double y) const {
  // Newest first, so where objects overlap the one added last takes the hit. Hidden and
  // passThrough objects let it fall to those beneath.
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
