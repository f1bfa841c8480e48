// The run's pick-up and pop-in effects: small pools of particle objects kept
// alive across scenes, owned by the floating-items manager.
#pragma once

#include <memory>

namespace engine {
class World;
class GameObject;
class Texture;
}  // namespace engine

namespace content {

// A soft four-pointed star for sparkles, made once.
std::shared_ptr<engine::Texture> SparkleTexture();

// The "PoolOthers" object with its effect pools, made once per process world and
// published in Modules::poolOthers; a world that already has it keeps it.
engine::GameObject* CreateRunEffects(engine::World& world);

}  // namespace content
