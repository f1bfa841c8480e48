// Scene dressing the main scene carries beside its screens: the curved world's
// manager, set up from the world tuning, the sky, the fog and the hero's shadow.
#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

// The object the curved-world setting switches on and off, at the scene's root so
// that leaving the main page for another never switches it off.
engine::GameObject* BuildCurvedWorld(engine::World& w);

// The main scene's dressing: the turning sky on root, the height fog on the page's
// object, and the hero's blob shadow laid by a ray on whatever is under him instead
// of the one he carries at his feet.
void DressMainGame(engine::World& w, engine::GameObject* root, engine::GameObject* pageObject,
                   engine::GameObject* heroTemplate);

}  // namespace content
