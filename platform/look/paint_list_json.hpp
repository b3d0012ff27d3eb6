#pragma once

#include <string>

#include "platform/look/paint_list.hpp"

namespace vh {

// The ops over the objects (the effects and the pause), as JSON: an array of
// {kind, x, y, w, h, ...} with only the fields the kind uses, numbers
// rounded to hundredths. The same picture gives the same text on every
// backend, so the browser's can be held to the desktop's.
std::string overlayJson(const PaintList& list);
// The whole list: {background, shake, objects: [[ops of each object]], over: [ops]}.
std::string paintListJson(const PaintList& list);

}  // namespace vh
