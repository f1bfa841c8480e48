// Character templates made from primitives with their procedural clips: the hero
// "001", his hoverboard, the chaser and the police car.
#pragma once

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace content {

struct Characters {
  engine::GameObject* hero = nullptr;
  engine::GameObject* board = nullptr;
  engine::GameObject* chaser = nullptr;
  engine::GameObject* policeCar = nullptr;
};

Characters BuildCharacterTemplates(engine::World& world);

}  // namespace content
