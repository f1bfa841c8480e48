// Mesh renderer registration and bounds.
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"

namespace engine {

// Keeps the renderer in its world's registry while it is effective, and caches the mesh's bounds
// in world space.
void MeshRenderer::OnEffectiveChanged(bool effective) {
  auto& reg = RenderRegistry::Of(GetWorld());
  if (effective)
    reg.renderers.Add(this, slot_);
  else
    reg.renderers.Remove(slot_);
}

const Bounds& MeshRenderer::WorldBounds() const {
  if (!mesh) {
    worldBounds_ = Bounds{};
    return worldBounds_;
  }
  uint64_t pose = gameObject()->PoseVersion();
  // Without the id, a newly assigned mesh with the old one's version number would keep the old
  // bounds.
  if (pose != boundsPose_ || mesh->ResourceId() != boundsMesh_ || mesh->Version() != boundsMeshVersion_) {
    worldBounds_ = mesh->LocalBounds().Transformed(gameObject()->LocalToWorld());
    boundsPose_ = pose;
    boundsMesh_ = mesh->ResourceId();
    boundsMeshVersion_ = mesh->Version();
  }
  return worldBounds_;
}

}  // namespace engine
