/*
 * Loads the catalogue, then the layouts with it, then compares what the layouts place with the art
 * on disk and with the names the game's code asks for. A failed step adds a problem and the later
 * steps still run, so one call reports as much as it can. The order matters: layouts take sizes
 * from the catalogue, and both later loops read the loaded layouts.
 */
#include "platform/core/install_check.hpp"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "platform/core/layout.hpp"

namespace vh {

namespace {

bool hasArt(const std::filesystem::path& artDir, const std::string& assetClass) {
  // With an error code, a missing or unreadable folder counts as no art instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(artDir / (assetClass + ".svg"), ec) ||
         std::filesystem::is_regular_file(artDir / (assetClass + ".png"), ec);
}

}  // namespace

std::vector<InstallProblem> checkInstall(const std::filesystem::path& assetDir, std::span<const SceneNeeds> scenes) {
  std::vector<InstallProblem> problems;
  const std::filesystem::path classes = assetDir / "classes.json";
  AssetCatalogue catalogue;
  const std::optional<std::string> unread = catalogue.load(classes);
  const bool catalogued = !unread.has_value();
  if (!catalogued) {
    // The catalogue's error starts with the file's name, which the problem already gives.
    const std::string prefix = classes.string() + ": ";
    // A file that could not be opened gives a message without this prefix, which tells the two
    // failures apart.
    const bool parsed = unread->rfind(prefix, 0) == 0;
    problems.push_back({classes, parsed ? "is not a valid asset catalogue: " + unread->substr(prefix.size()) : "cannot be read"});
  }

  const std::filesystem::path layoutDir = assetDir / "layouts";
  LayoutLibrary layouts;
  for (InstallProblem& p : layouts.loadDirectory(layoutDir, catalogue)) problems.push_back(std::move(p));
  // Said only when nothing else went wrong, as a broken or unlisted folder also leaves no layouts.
  if (layouts.all().empty() && problems.empty()) problems.push_back({layoutDir, "holds no layouts"});

  const std::filesystem::path artDir = assetDir / "art";
  std::set<std::string> reported;  // a class is named once, however many scenes place it
  for (const auto& [scene, layout] : layouts.all()) {
    for (const DisplayObject& o : layout.objects) {
      if (o.assetClass.empty() || reported.contains(o.assetClass)) continue;
      std::string what;
      // Without a readable catalogue every class would seem unknown, so then only the art is
      // checked.
      if (catalogued && !catalogue.has(o.assetClass)) {
        what = "is not in the asset catalogue";
      } else if (!hasArt(artDir, o.assetClass)) {
        what = "has no art (" + (artDir / (o.assetClass + ".svg")).string() + ")";
      } else {
        continue;
      }
      reported.insert(o.assetClass);
      problems.push_back({layout.file,
                          "scene \"" + scene + "\" places class \"" + o.assetClass + "\", which " + what});
    }
  }

  for (const SceneNeeds& needs : scenes) {
    const SceneLayout* layout = layouts.find(std::string(needs.scene));
    if (layout == nullptr) {
      // A layout that did not parse has been named already; its scene may be this one.
      problems.push_back({layoutDir, "has no layout for scene \"" + std::string(needs.scene) + "\""});
      continue;
    }
    for (std::string_view name : needs.objects) {
      if (name.empty()) continue;  // a row without that object
      // Names are compared exactly, and one match is enough.
      const bool placed = std::any_of(layout->objects.begin(), layout->objects.end(),
                                      [name](const DisplayObject& o) { return o.name == name; });
      if (!placed) {
        problems.push_back({layout->file, "scene \"" + layout->scene + "\" places no object \"" + std::string(name) +
                                              "\", which its code needs"});
      }
    }
  }
  return problems;
}

}  // namespace vh
