// The "MainGame" scene: the route, the hero, chaser and police car templates, the
// camera with the main game page, and the menu and run UI.
#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

void BuildMainGame(engine::World& world);

// The city's sun, sky, fog and the curve of the world.
void BuildCityLight(engine::World& world, engine::GameObject* parent);
// The city's sky alone, for scenes that show it before the city is there.
void SetCitySky(engine::World& world);

}  // namespace content
