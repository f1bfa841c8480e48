// The run's pick-up and pop-in effects: small pools of particle objects kept
// alive across scenes, owned by the floating-items manager.
#pragma once

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace content {

// The "PoolOthers" object with its effect pools, made once per process world and
// published in Modules::poolOthers; a world that already has it keeps it.
engine::GameObject* CreateRunEffects(engine::World& world);

}  // namespace content
