// Particle arrays to billboard instances, in world space.
#include "engine/render/particle_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/particles.h"

namespace engine {

int ParticleRenderer::BillboardLayer() const { return gameObject()->Layer(); }

void ParticleRenderer::AppendBillboards(std::vector<BillboardInstance>& out) const {
  const ParticleEmitter* e = gameObject()->GetComponent<ParticleEmitter>();
  if (!e || !e->IsActiveAndEnabled()) return;
  const auto sizes = e->Sizes();
  const auto colors = e->Colors();
  const auto rotations = e->Rotations();
  // Particles that move with the emitter are stored in its space; they grow and
  // shrink with it too.
  const float scale = e->Space() == ParticleSpace::Local ? gameObject()->LossyScale().x : 1.0f;
  for (size_t i = 0; i < e->ParticleCount(); ++i) {
    BillboardInstance b;
    b.position = e->WorldPosition(i);
    b.size = sizes[i] * scale;
    b.color = colors[i];
    b.rotation = rotations[i];
    out.push_back(b);
  }
}

void ParticleRenderer::OnEffectiveChanged(bool effective) {
  if (effective)
    JoinRegistry(RenderRegistry::Of(GetWorld()));
  else
    LeaveRegistry(RenderRegistry::Of(GetWorld()));
}

}  // namespace engine
