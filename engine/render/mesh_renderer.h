// Draws a mesh with a material at its object's pose. Renderers that share a mesh and
// a material are drawn together in one instanced call; color tints each one.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/geometry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_registry.h"

namespace engine {

class MeshRenderer : public ComponentT<MeshRenderer> {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat)
      : mesh(std::move(m)), material(std::move(mat)) {}

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  Color color = Color::White();

  // The mesh's box in world space, kept until the pose or the mesh changes.
  const Bounds& WorldBounds() const;

 protected:
  void OnEffectiveChanged(bool effective) override;

 private:
  friend class RenderRegistry;
  RegistrySlot slot_;
  mutable Bounds worldBounds_;
  mutable uint64_t boundsPose_ = 0;
  mutable uint32_t boundsMesh_ = 0;
  mutable uint32_t boundsMeshVersion_ = 0;
};

}  // namespace engine
