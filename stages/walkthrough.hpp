#pragma once

#include <memory>

namespace vh {

class SceneHost;
class Scene;

// Passengers walk past one at a time: tap those who carry illegal items.
std::unique_ptr<Scene> makeChinaWalkthrough(SceneHost& host);
std::unique_ptr<Scene> makePhilippinesWalkthrough(SceneHost& host);
std::unique_ptr<Scene> makeDubaiWalkthrough(SceneHost& host);

}  // namespace vh
