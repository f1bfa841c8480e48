// Split unit meshes, built on first use and shared.
#include "engine/render/bend_meshes.h"

#include <cmath>

#include "engine/render/mesh_builder.h"

namespace engine {

// Picks a cell count for x and z from a piece's size, ignoring its sign, then returns a shared
// unit mesh cached under that pair.
BendMeshes::Split BendMeshes::SplitFor(Vec3 size) const {
  return {meshes::CellsFor(std::fabs(size.x), maxCell_), meshes::CellsFor(std::fabs(size.z), maxCell_)};
}

const std::shared_ptr<Mesh>& BendMeshes::Box(Vec3 size) {
  const Split s = SplitFor(size);
  // For a new split, operator[] inserts a null pointer, which the next line fills in place.
  std::shared_ptr<Mesh>& m = boxes_[s];
  if (!m) m = meshes::Box({1, 1, 1}, {static_cast<float>(s.first), 1, static_cast<float>(s.second)});
  return m;
}

const std::shared_ptr<Mesh>& BendMeshes::Plane(Vec3 size) {
  const Split s = SplitFor(size);
  std::shared_ptr<Mesh>& m = planes_[s];
  if (!m) m = meshes::Plane(1, 1, s.first, s.second);
  return m;
}

}  // namespace engine
