// Meshes built from primitives. Sizes are full extents, centred on the origin unless
// noted. Long pieces take subdivisions so the world bend (a per-vertex effect) can
// curve them smoothly.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine::meshes {

std::shared_ptr<Mesh> Box(Vec3 size, Vec3 subdivisions = {1, 1, 1});
// Equal cells along a length so that none is longer than maxCell: at least one.
int CellsFor(float length, float maxCell);
// A flat rectangle in the XZ plane facing up (+y), segX by segZ cells.
std::shared_ptr<Mesh> Plane(float width, float depth, int segX = 1, int segZ = 1);
// A rectangle in the XY plane facing the -z side (toward a camera looking along +z).
std::shared_ptr<Mesh> Quad(float width, float height);
// Axis along y.
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24, bool caps = true);
std::shared_ptr<Mesh> Sphere(float radius, int slices = 24, int stacks = 16);
std::shared_ptr<Mesh> RoundedBox(Vec3 size, float radius, int cornerSegments = 3);
// A closed outline in the XY plane (either winding), extruded along z by depth.
std::shared_ptr<Mesh> Extrude(const std::vector<Vec2>& outline, float depth);

// Triangles (index triples into the outline) covering a simple polygon; empty when
// fewer than three points or the outline is degenerate.
std::vector<uint32_t> TriangulatePolygon(const std::vector<Vec2>& outline);

}  // namespace engine::meshes
