// Camera-facing quads (particles). A component that owns live particles implements
// BillboardSource and registers while enabled; the frame builder copies its
// billboards into the frame, one instanced draw per source.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_registry.h"

namespace engine {

class Material;

// The per-billboard data the GPU reads (48 bytes).
struct BillboardInstance {
  Vec3 position;   // world space, centre
  float size = 1;  // edge length, world units
  Color color;
  float rotation = 0;  // radians, about the view axis
  float pad[3] = {0, 0, 0};
};

class BillboardSource {
 public:
  virtual ~BillboardSource() = default;
  // Material with ShaderKind::Billboard (texture, blend); null skips the source.
  virtual const Material* BillboardMaterial() const = 0;
  // The layer cameras test against their masks.
  virtual int BillboardLayer() const = 0;
  // Appends this source's live billboards; called once per camera that sees the layer.
  virtual void AppendBillboards(std::vector<BillboardInstance>& out) const = 0;

 protected:
  void JoinRegistry(RenderRegistry& registry) { registry.billboards.Add(this, billboardSlot_); }
  void LeaveRegistry(RenderRegistry& registry) { registry.billboards.Remove(billboardSlot_); }

 private:
  RegistrySlot billboardSlot_;
};

}  // namespace engine
