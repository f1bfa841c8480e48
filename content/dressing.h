// Scene dressing the main scene carries beside its screens: the curved world's
// manager, set up from the world tuning.
#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

// The object the curved-world setting switches on and off, at the scene's root so
// that leaving the main page for another never switches it off.
engine::GameObject* BuildCurvedWorld(engine::World& w);

}  // namespace content
