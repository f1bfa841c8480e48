// The game's scenes by name: "LoadingScene" (first) and "MainGame".
#pragma once

#include <vector>

namespace engine {
class World;
}

namespace content {

constexpr const char* kLoadingScene = "LoadingScene";
constexpr const char* kMainGameScene = "MainGame";
// A scene with nothing in it, for tests that build their own.
constexpr const char* kEmptyScene = "Empty";

// The route's ordinary and bonus scene indexes, taken from the route data at loading;
// empty when the game runs the plain track.
struct RouteSceneLists {
  std::vector<int> normal;
  std::vector<int> bonus;
};
RouteSceneLists& RouteScenes();

// Registers every scene builder with the world.
void RegisterScenes(engine::World& world);

}  // namespace content
