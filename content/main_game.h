// The "MainGame" scene: the route, the hero, chaser and police car templates, the
// camera with the main game page, and the menu and run UI.
#pragma once

namespace engine {
class World;
}

namespace content {

void BuildMainGame(engine::World& world);

}  // namespace content
