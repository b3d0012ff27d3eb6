/*
 * Reads the asset catalogue and the scene layouts from JSON into the structures the game uses. A
 * layout's text is parsed into display objects, each starting from its class's catalogue entry and
 * then changed by its own keys, so the catalogue has to be loaded first. The small readers throw
 * on bad input; the loading functions catch that and hand back a message, so one bad layout does
 * not stop the rest.
 */
#include "platform/core/layout.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/stage.hpp"

namespace vh {

using nlohmann::json;

// Accepts #RRGGBB or #RRGGBBAA in either case and gives nothing for any other form. "#ff8000"
// becomes 0xff8000ff, while "#ff800080" keeps its own alpha and becomes 0xff800080.
std::optional<std::uint32_t> parseColour(const std::string& text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9') digit = static_cast<std::uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f') digit = static_cast<std::uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') digit = static_cast<std::uint32_t>(c - 'A' + 10);
    else return std::nullopt;
    value = value * 16 + digit;
  }
  // Six digits carry no alpha, so the colour moves up one byte and is made opaque.
  if (text.size() == 7) value = (value << 8) | 0xff;
  return value;
}

namespace {

std::optional<std::string> readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A string that is no colour gives the fallback without a message, but a value that is not a
// string throws and fails the whole file.
std::uint32_t colourOr(const json& j, const char* key, std::uint32_t fallback) {
  if (!j.contains(key)) return fallback;
  return parseColour(j.at(key).get<std::string>()).value_or(fallback);
}

void readAnchor(const json& j, double& ax, double& ay) {
  // Without the key both values stay as the caller set them, which is how an object keeps its
  // class's anchor.
  if (!j.contains("anchor")) return;
  const json& a = j.at("anchor");
  ax = a.at(0).get<double>();
  ay = a.at(1).get<double>();
}

ObjectKind kindFrom(const std::string& text) {
  if (text == "picture") return ObjectKind::Picture;
  if (text == "button") return ObjectKind::Button;
  if (text == "label") return ObjectKind::Label;
  if (text == "textfield") return ObjectKind::TextField;
  // A panel cannot be asked for in a layout; the word is refused like any unknown kind.
  throw std::runtime_error("unknown kind \"" + text + "\" (picture, button, label, textfield)");
}

// Text no taller than the stage.
constexpr int kLargestTextSize = kStageHeight;

// A whole number from lowest to highest, or the fallback when the key is
// absent. Anything else is refused: a float out of an int's range would be
// undefined behaviour to convert.
int wholeNumber(const json& j, const char* key, int fallback, int lowest, int highest) {
  if (!j.contains(key)) return fallback;
  const json& v = j.at(key);
  std::optional<std::int64_t> whole;
  // Tested first because the library counts unsigned numbers as integers too, and one above the
  // signed range must be compared before it is converted.
  if (v.is_number_unsigned()) {
    const std::uint64_t u = v.get<std::uint64_t>();
    // The maximum with 0 keeps a negative limit from turning into a huge unsigned one.
    if (u <= static_cast<std::uint64_t>(std::max(highest, 0))) whole = static_cast<std::int64_t>(u);
  } else if (v.is_number_integer()) {
    whole = v.get<std::int64_t>();
  } else if (v.is_number_float()) {
    const double d = v.get<double>();
    // 24.0 is taken as 24, while 24.5 is refused. The range is tested before the conversion.
    if (std::isfinite(d) && d == std::floor(d) && d >= lowest && d <= highest) whole = static_cast<std::int64_t>(d);
  }
  if (whole && *whole >= lowest && *whole <= highest) return static_cast<int>(*whole);
  throw std::runtime_error("\"" + std::string(key) + "\" is " + v.dump() + ", not a whole number from " +
                           std::to_string(lowest) + " to " + std::to_string(highest));
}

// Any word other than left or right, misspelt ones included, means centre.
TextAlign alignFrom(const std::string& text) {
  if (text == "left") return TextAlign::Left;
  if (text == "right") return TextAlign::Right;
  return TextAlign::Center;
}

// One placed object; pictures without a size take their class's.
void readObject(const json& o, const AssetCatalogue& catalogue, DisplayObject& d) {
  d.assetClass = o.value("class", "");
  d.kind = kindFrom(o.value("kind", "picture"));
  // The class's values go in first and serve as defaults for the keys read below. With a class of
  // 80 by 40, an object that gives only "w": 160 comes out 160 by 40.
  if (!d.assetClass.empty()) {
    const AssetInfo info = catalogue.info(d.assetClass);
    d.width = info.width;
    d.height = info.height;
    d.anchorX = info.anchorX;
    d.anchorY = info.anchorY;
    d.fill = info.fill;
  }
  // The position has no default: a missing x or y throws, and the layout is refused.
  d.x = o.at("x").get<double>();
  d.y = o.at("y").get<double>();
  d.width = o.value("w", d.width);
  d.height = o.value("h", d.height);
  readAnchor(o, d.anchorX, d.anchorY);
  d.visible = o.value("visible", true);
  d.alpha = o.value("alpha", 1.0);
  d.text = o.value("text", "");
  d.fill = colourOr(o, "fill", d.fill);
  d.style.size = wholeNumber(o, "size", d.style.size, 1, kLargestTextSize);
  d.style.color = colourOr(o, "color", d.style.color);
  d.style.align = alignFrom(o.value("align", "center"));
  d.style.bold = o.value("bold", false);
  d.style.font = o.value("font", "");
}

}  // namespace

// Returns nothing on success, else the message. Classes are stored one by one, so those read
// before a bad entry stay in the catalogue after a failure.
std::optional<std::string> AssetCatalogue::load(const std::filesystem::path& file) {
  const auto text = readFile(file);
  if (!text) return "cannot read " + file.string();
  try {
    const json j = json::parse(*text);
    for (const auto& [name, entry] : j.at("classes").items()) {
      AssetInfo info;
      info.width = entry.value("w", 100.0);
      info.height = entry.value("h", 100.0);
      readAnchor(entry, info.anchorX, info.anchorY);
      info.fill = colourOr(entry, "fill", 0);
      info.caption = entry.value("caption", name);
      if (entry.contains("bleed")) {
        const json& b = entry.at("bleed");
        Bleed bleed{b.at(0).get<double>(), b.at(1).get<double>(), b.at(2).get<double>(), b.at(3).get<double>()};
        if (!(bleed.left >= 0 && bleed.top >= 0 && bleed.right >= 0 && bleed.bottom >= 0)) {
          throw std::runtime_error("\"" + name + "\": a bleed is four sizes of 0 or more");
        }
        info.bleed = bleed;
      }
      classes_[name] = info;
    }
  } catch (const std::exception& e) {
    // checkInstall recognises a parse failure by this leading file name, so the two must change
    // together.
    return file.string() + ": " + e.what();
  }
  return std::nullopt;
}

// Scales the bleed with the drawn size, each axis on its own. For a class of 100 by 50 with a
// bleed of 10 left and 5 top, drawing at 200 by 50 gives 20 left and 5 top. A class without a
// bleed or with a zero size gives the default bleed, which also avoids dividing by zero.
Bleed bleedFor(const AssetInfo& info, double w, double h) {
  if (!info.bleed || !(info.width > 0) || !(info.height > 0)) return {};
  const double sx = w / info.width, sy = h / info.height;
  const Bleed& b = *info.bleed;
  return {b.left * sx, b.top * sy, b.right * sx, b.bottom * sy};
}

std::optional<Bleed> AssetCatalogue::bleed(const std::string& assetClass, double w, double h) const {
  auto it = classes_.find(assetClass);
  if (it == classes_.end() || !it->second.bleed) return std::nullopt;
  return bleedFor(it->second, w, h);
}

// An unknown class is no error here: it gets default values with its own name as caption, so
// layouts can still be parsed when the catalogue failed to load.
AssetInfo AssetCatalogue::info(const std::string& assetClass) const {
  auto it = classes_.find(assetClass);
  if (it != classes_.end()) return it->second;
  AssetInfo fallback;
  fallback.caption = assetClass;
  return fallback;
}

std::optional<SceneLayout> parseLayout(const std::string& text, const AssetCatalogue& catalogue,
                                       std::string* error) {
  try {
    const json j = json::parse(text);
    SceneLayout layout;
    layout.scene = j.at("scene").get<std::string>();
    layout.background = colourOr(j, "background", layout.background);
    for (const json& o : j.at("objects")) {
      DisplayObject d;
      d.name = o.value("name", "");
      // The inner catch adds which object was at fault; the outer one turns the result into the
      // caller's message.
      try {
        readObject(o, catalogue, d);
      } catch (const std::exception& e) {
        const std::string which = d.name.empty() ? "an object without a name" : "object \"" + d.name + "\"";
        throw std::runtime_error(which + ": " + e.what());
      }
      layout.objects.push_back(std::move(d));
    }
    return layout;
  } catch (const std::exception& e) {
    if (error != nullptr) *error = e.what();
    return std::nullopt;
  }
}

std::vector<InstallProblem> LayoutLibrary::loadDirectory(const std::filesystem::path& dir,
                                                         const AssetCatalogue& catalogue) {
  std::vector<InstallProblem> problems;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  // A folder that cannot be opened is the only problem returned, and no layout is added.
  if (ec) return {{dir, "cannot list the folder: " + ec.message()}};
  std::vector<std::filesystem::path> files;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) {
      problems.push_back({dir, "cannot list the folder: " + ec.message()});
      break;
    }
    if (it->path().extension() == ".json") files.push_back(it->path());
  }
  // In name order, so which of two files naming one scene is kept does not
  // depend on the file system.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    const auto text = readFile(file);
    if (!text) {
      problems.push_back({file, "cannot be read"});
      continue;
    }
    std::string error;
    auto layout = parseLayout(*text, catalogue, &error);
    if (!layout) {
      problems.push_back({file, "is not a valid layout: " + error});
      continue;
    }
    // The layout already held wins. If a.json and b.json both lay out "menu", a.json is kept and
    // the problem names b.json. Scenes from an earlier call count as well.
    if (const SceneLayout* first = find(layout->scene)) {
      problems.push_back({file, "lays out scene \"" + layout->scene + "\", as " + first->file.string() + " does"});
      continue;
    }
    // The parser sees only text, so the path is filled in here, before the move; the duplicate
    // message and checkInstall name the layout by it.
    layout->file = file;
    layouts_[layout->scene] = std::move(*layout);
  }
  return problems;
}

const SceneLayout* LayoutLibrary::find(const std::string& scene) const {
  auto it = layouts_.find(scene);
  return it == layouts_.end() ? nullptr : &it->second;
}

}  // namespace vh
