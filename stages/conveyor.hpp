#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace vh {

class SceneHost;
class Scene;

// Bags come down three lanes: tap those with illegal items, let the rest run off.
std::unique_ptr<Scene> makeChinaConveyor(SceneHost& host);
std::unique_ptr<Scene> makePhilippinesConveyor(SceneHost& host);
std::unique_ptr<Scene> makeDubaiConveyor(SceneHost& host);
std::span<const std::string_view> chinaConveyorObjects();
std::span<const std::string_view> philippinesConveyorObjects();
std::span<const std::string_view> dubaiConveyorObjects();

}  // namespace vh
