// Character templates made from primitives with their procedural clips: every hero
// and hoverboard of the catalogue, the chaser and the police car.
#pragma once

#include <vector>

#include "game/state/scene_refs.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace content {

struct Characters {
  engine::GameObject* hero = nullptr;       // the first of heroes
  engine::GameObject* board = nullptr;      // the first of boards
  std::vector<engine::GameObject*> heroes;  // in catalogue order, named "Hero" + code
  std::vector<engine::GameObject*> boards;  // in catalogue order, named "Skis" + code
  engine::GameObject* chaser = nullptr;
  engine::GameObject* policeCar = nullptr;
};

// Every hero and board of the catalogue carries saleBadge when it is on sale.
Characters BuildCharacterTemplates(engine::World& world, const bruvask::SpriteRef& saleBadge);

}  // namespace content
