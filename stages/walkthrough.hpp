#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace vh {

class SceneHost;
class Scene;

// Passengers walk past one at a time: tap those who carry illegal items.
std::unique_ptr<Scene> makeChinaWalkthrough(SceneHost& host);
std::unique_ptr<Scene> makePhilippinesWalkthrough(SceneHost& host);
std::unique_ptr<Scene> makeDubaiWalkthrough(SceneHost& host);
std::span<const std::string_view> chinaWalkthroughObjects();
std::span<const std::string_view> philippinesWalkthroughObjects();
std::span<const std::string_view> dubaiWalkthroughObjects();

}  // namespace vh
