#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace vh {

class SceneHost;
class Scene;

// Trays come up one at a time: drag each into the good or the bad bin
// before it expires.
std::unique_ptr<Scene> makeChinaHandheld(SceneHost& host);
std::unique_ptr<Scene> makePhilippinesHandheld(SceneHost& host);
std::unique_ptr<Scene> makeDubaiHandheld(SceneHost& host);
std::span<const std::string_view> chinaHandheldObjects();
std::span<const std::string_view> philippinesHandheldObjects();
std::span<const std::string_view> dubaiHandheldObjects();

}  // namespace vh
