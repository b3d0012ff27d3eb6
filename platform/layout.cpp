/*
 * Turns JSON text into catalogue entries and scene layouts. The small readers below let exceptions
 * from bad JSON pass through; load and parseLayout catch them and hand back error text. The
 * catalogue has to be loaded before the layouts, because class sizes, anchors and fills are copied
 * into each object while its layout is parsed.
 */
#include "platform/layout.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace vh {

using nlohmann::json;

std::optional<std::uint32_t> parseColour(const std::string& text) {
  // At most eight digits get past this check, so the value fits its 32 bits.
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
  // Six digits carry no alpha, so the colour becomes opaque: "#ff8000" reads as 0xff8000 and ends
  // as 0xff8000ff.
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

// A missing key or a malformed colour string quietly gives the fallback, but a value that isn't a
// string throws and fails the whole file.
std::uint32_t colourOr(const json& j, const char* key, std::uint32_t fallback) {
  if (!j.contains(key)) return fallback;
  return parseColour(j.at(key).get<std::string>()).value_or(fallback);
}

void readAnchor(const json& j, double& ax, double& ay) {
  // Without an anchor the caller's values stay, which is how an object keeps its class's anchor.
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
  // An unknown kind rejects the whole layout, whereas alignFrom takes any unknown word as centred.
  throw std::runtime_error("unknown kind \"" + text + "\" (picture, button, label, textfield)");
}

TextAlign alignFrom(const std::string& text) {
  if (text == "left") return TextAlign::Left;
  if (text == "right") return TextAlign::Right;
  return TextAlign::Center;
}

}  // namespace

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
      // Entries are merged in: a name already present is overwritten, and those read before a
      // failing entry stay.
      classes_[name] = info;
    }
  } catch (const std::exception& e) {
    return file.string() + ": " + e.what();
  }
  return std::nullopt;
}

// An unknown class gets the default size with its own name as caption, so a caller that must tell
// the difference asks has() first.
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
      d.assetClass = o.value("class", "");
      d.kind = kindFrom(o.value("kind", "picture"));
      if (!d.assetClass.empty()) {
        // The class's values go in first and serve as defaults for the object's own fields below.
        // A class of 80 by 60 with "w": 120 on the object gives 120 by 60.
        const AssetInfo info = catalogue.info(d.assetClass);
        d.width = info.width;
        d.height = info.height;
        d.anchorX = info.anchorX;
        d.anchorY = info.anchorY;
        d.fill = info.fill;
      }
      // Position has no default: an object without x or y makes the whole layout fail.
      d.x = o.at("x").get<double>();
      d.y = o.at("y").get<double>();
      d.width = o.value("w", d.width);
      d.height = o.value("h", d.height);
      readAnchor(o, d.anchorX, d.anchorY);
      d.visible = o.value("visible", true);
      d.alpha = o.value("alpha", 1.0);
      d.text = o.value("text", "");
      d.fill = colourOr(o, "fill", d.fill);
      d.style.size = o.value("size", d.style.size);
      d.style.color = colourOr(o, "color", d.style.color);
      d.style.align = alignFrom(o.value("align", "center"));
      d.style.bold = o.value("bold", false);
      d.style.font = o.value("font", "");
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
  if (ec) return {{dir, "cannot list the folder: " + ec.message()}};
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) {
      problems.push_back({dir, "cannot list the folder: " + ec.message()});
      break;
    }
    // The match is case-sensitive, and subfolders are not entered.
    if (it->path().extension() != ".json") continue;
    const auto text = readFile(it->path());
    if (!text) {
      problems.push_back({it->path(), "cannot be read"});
      continue;
    }
    std::string error;
    auto layout = parseLayout(*text, catalogue, &error);
    if (!layout) {
      problems.push_back({it->path(), "is not a valid layout: " + error});
      continue;
    }
    // parseLayout sees only the text, so the path is filled in here for later problem reports.
    layout->file = it->path();
    // The key is read before the move assignment empties the layout. If two files name the same
    // scene, the one listed later replaces the other, and the listing order is unspecified.
    layouts_[layout->scene] = std::move(*layout);
  }
  return problems;
}

const SceneLayout* LayoutLibrary::find(const std::string& scene) const {
  auto it = layouts_.find(scene);
  // Map entries stay put, so the pointer survives loading other scenes; loading the same scene
  // again changes the layout it points to.
  return it == layouts_.end() ? nullptr : &it->second;
}

}  // namespace vh
