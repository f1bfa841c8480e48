// The game's scenes by name: "LoadingScene" (first) and "MainGame".
#pragma once

namespace engine {
class World;
}

namespace content {

constexpr const char* kLoadingScene = "LoadingScene";
constexpr const char* kMainGameScene = "MainGame";
// A scene with nothing in it, for tests that build their own.
constexpr const char* kEmptyScene = "Empty";

// Registers every scene builder with the world.
void RegisterScenes(engine::World& world);

}  // namespace content
