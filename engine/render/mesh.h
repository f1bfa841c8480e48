// Triangle meshes made in code. Winding: for each triangle (a, b, c),
// Cross(b - a, c - a) points out of the surface (the side that is drawn).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/geometry.h"
#include "engine/render/render_resource.h"

namespace engine {

struct Vertex {
  Vec3 position;
  Vec3 normal{0, 1, 0};
  Vec2 uv;            // (0, 0) is the top left of a texture image
  uint32_t color = 0xFFFFFFFFu;  // RGBA8, red in the lowest byte; multiplies the material
};

uint32_t PackColor(Color c);
Color UnpackColor(uint32_t rgba);

class Mesh : public RenderResource, public std::enable_shared_from_this<Mesh> {
 public:
  explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  const std::vector<Vertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  size_t TriangleCount() const { return indices_.size() / 3; }
  const Bounds& LocalBounds() const { return bounds_; }

  // Replaces the geometry and recomputes the bounds.
  void Set(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
  // Appends another mesh moved by a transform and tinted (for merging static props).
  void Append(const Mesh& other, const Mat4& transform, Color tint = Color::White());
  void SetVertexColor(Color c);

 private:
  std::string name_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
};

}  // namespace engine
