// Draws the live particles of the emitter on the same object as camera-facing quads
// with its material (ShaderKind::Billboard: texture and blending). Headless worlds
// simulate the same particles and simply draw nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/billboard.h"
#include "engine/render/material.h"

namespace engine {

class ParticleRenderer : public ComponentT<ParticleRenderer>, public BillboardSource {
 public:
  std::shared_ptr<Material> material;

  const Material* BillboardMaterial() const override { return material.get(); }
  int BillboardLayer() const override;
  void AppendBillboards(std::vector<BillboardInstance>& out) const override;

 protected:
  void OnEffectiveChanged(bool effective) override;
};

}  // namespace engine
