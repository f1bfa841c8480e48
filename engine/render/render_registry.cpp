// Registry lookup.
#include "engine/render/render_registry.h"

#include "engine/core/world.h"

namespace engine {

// The first call for a world adds the registry; later calls find that one.
RenderRegistry& RenderRegistry::Of(World& world) {
  if (auto* r = world.GetSystem<RenderRegistry>()) return *r;
  return *world.AddSystem<RenderRegistry>();
}

}  // namespace engine
