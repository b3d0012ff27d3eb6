#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/display_list.hpp"
#include "platform/core/install_problem.hpp"

namespace vh {

// Size and reference point of the art of one asset class, for sprites that
// game code creates at run time.
// How far a backdrop's art reaches past its box, in the class's units:
// drawn past the stage's edge, it fills a screen of another shape than the
// stage's. Only art that bleeds is drawn outside the stage.
struct Bleed {
  double left = 0, top = 0, right = 0, bottom = 0;
};

struct AssetInfo {
  double width = 100, height = 100;
  double anchorX = 0.5, anchorY = 0.5;
  std::uint32_t fill = 0;
  std::string caption;  // what a placeholder shape says until the art exists
  std::optional<Bleed> bleed;  // "bleed": [left, top, right, bottom]
};

// The class's bleed for a box of w x h stage pixels (its art scaled to the box); none where it has none.
Bleed bleedFor(const AssetInfo& info, double w, double h);

class AssetCatalogue {
 public:
  // Reads assets/classes.json; returns an error text on failure.
  std::optional<std::string> load(const std::filesystem::path& file);
  bool has(const std::string& assetClass) const { return classes_.contains(assetClass); }
  AssetInfo info(const std::string& assetClass) const;
  const std::map<std::string, AssetInfo>& all() const { return classes_; }
  // How far the class's art reaches past a box of w x h; none for a class
  // whose art is kept to the stage.
  std::optional<Bleed> bleed(const std::string& assetClass, double w, double h) const;

 private:
  std::map<std::string, AssetInfo> classes_;
};

// The placed objects of one scene, bottom first, as its layout file gives them.
struct SceneLayout {
  std::string scene;
  std::filesystem::path file;  // where it was read from, when it came from a file
  std::uint32_t background = 0x1f2a44ff;
  std::vector<DisplayObject> objects;
};

// Parses one layout file. Pictures without a size take their class's size.
std::optional<SceneLayout> parseLayout(const std::string& json, const AssetCatalogue& catalogue,
                                       std::string* error);

class LayoutLibrary {
 public:
  // Loads every *.json under dir, keyed by the scene name inside the file;
  // of two files naming one scene, the first by file name is kept and the
  // other reported.
  // A file that cannot be read or parsed is left out and reported; the
  // others load all the same. Nothing is returned when every file loaded.
  std::vector<InstallProblem> loadDirectory(const std::filesystem::path& dir, const AssetCatalogue& catalogue);
  const SceneLayout* find(const std::string& scene) const;
  const std::map<std::string, SceneLayout>& all() const { return layouts_; }

 private:
  std::map<std::string, SceneLayout> layouts_;
};

// "#rrggbb" or "#rrggbbaa" to 0xRRGGBBAA.
std::optional<std::uint32_t> parseColour(const std::string& text);

}  // namespace vh
