// Unit boxes and planes split for the world bend. The bend moves each vertex by its
// level distance ahead of the camera, and a face stays flat between its vertices, so a
// long piece drawn with few vertices cuts straight under the curve the finer road
// follows and its middle sinks out of sight. Scaled to a piece's size, these meshes
// have no cell longer than a set length along x or z, so pieces laid side by side
// bend together. Height is never split: the bend does not depend on it. Pieces of
// one split share one mesh, so they still draw in one instanced batch.
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

class BendMeshes {
 public:
  // maxCell: the longest cell edge, in the units of the sizes passed below.
  explicit BendMeshes(float maxCell) : maxCell_(maxCell) {}

  float MaxCell() const { return maxCell_; }
  // A unit box (centred, outward faces) for an object scaled to size.
  const std::shared_ptr<Mesh>& Box(Vec3 size);
  // A unit plane in XZ facing up, for an object scaled to size (y is ignored).
  const std::shared_ptr<Mesh>& Plane(Vec3 size);
  // Distinct meshes made so far (each split is built once).
  size_t MeshCount() const { return boxes_.size() + planes_.size(); }

 private:
  using Split = std::pair<int, int>;  // cells along x, along z
  Split SplitFor(Vec3 size) const;

  float maxCell_;
  std::map<Split, std::shared_ptr<Mesh>> boxes_;
  std::map<Split, std::shared_ptr<Mesh>> planes_;
};

}  // namespace engine
