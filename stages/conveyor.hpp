#pragma once

#include <memory>

namespace vh {

class SceneHost;
class Scene;

// Bags come down three lanes: tap those with illegal items, let the rest run off.
std::unique_ptr<Scene> makeChinaConveyor(SceneHost& host);
std::unique_ptr<Scene> makePhilippinesConveyor(SceneHost& host);
std::unique_ptr<Scene> makeDubaiConveyor(SceneHost& host);

}  // namespace vh
