// Mesh storage and merging.
#include "engine/render/mesh.h"

#include "engine/core/log.h"

namespace engine {

namespace {
// Packs colours into 32 bits and keeps a mesh's vertices, indices and bounds in step. Geometry
// enters through Set, which checks it, rebuilds the bounds and marks the mesh changed; Append
// builds a merged copy and hands it to Set.
uint32_t ToByte(float v) { return static_cast<uint32_t>(Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

uint32_t PackColor(Color c) {
  return ToByte(c.r) | (ToByte(c.g) << 8) | (ToByte(c.b) << 16) | (ToByte(c.a) << 24);
}

Color UnpackColor(uint32_t v) {
  return {static_cast<float>(v & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
          static_cast<float>((v >> 16) & 0xFF) / 255.0f, static_cast<float>((v >> 24) & 0xFF) / 255.0f};
}

void Mesh::Set(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
  for (uint32_t i : indices) {
    if (i >= vertices.size()) {
      Log::Error(LogLine("mesh ", name_, ": index ", i, " is past the ", vertices.size(), " vertices"));
      // One bad index drops every triangle but keeps the vertices. The loop must stop here because
      // clear invalidates its iterators.
      indices.clear();
      break;
    }
  }
  // Cuts a trailing partial triangle: 8 indices become 6.
  indices.resize(indices.size() / 3 * 3);
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  bounds_ = Bounds{};
  for (const Vertex& v : vertices_) bounds_.Encapsulate(v.position);
  MarkChanged();
}

void Mesh::Append(const Mesh& other, const Mat4& m, Color tint) {
  // Working on copies lets a mesh be appended to itself, since other stays unchanged until Set.
  std::vector<Vertex> verts = vertices_;
  std::vector<uint32_t> idx = indices_;
  const uint32_t base = static_cast<uint32_t>(verts.size());
  // Normals go through the inverse transpose so scaled parts keep their shading.
  Mat4 normalM = m.Inverse();
  for (const Vertex& v : other.vertices_) {
    Vertex w = v;
    w.position = m.MultiplyPoint(v.position);
    Vec3 n = v.normal;
    w.normal = Vec3{normalM.m[0] * n.x + normalM.m[1] * n.y + normalM.m[2] * n.z,
                    normalM.m[4] * n.x + normalM.m[5] * n.y + normalM.m[6] * n.z,
                    normalM.m[8] * n.x + normalM.m[9] * n.y + normalM.m[10] * n.z}
                   .Normalized();
    Color c = UnpackColor(v.color);
    w.color = PackColor({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    verts.push_back(w);
  }
  // A mirroring transform flips the winding; swap two corners to keep faces outward.
  Vec3 c0{m.m[0], m.m[1], m.m[2]}, c1{m.m[4], m.m[5], m.m[6]}, c2{m.m[8], m.m[9], m.m[10]};
  // The sign of the determinant tells a mirror: scaling x by -1 gives -1, and corners 0, 1, 2 are
  // then stored as 0, 2, 1.
  bool mirrored = Dot(Cross(c0, c1), c2) < 0;
  for (size_t i = 0; i + 2 < other.indices_.size(); i += 3) {
    idx.push_back(base + other.indices_[i]);
    idx.push_back(base + other.indices_[mirrored ? i + 2 : i + 1]);
    idx.push_back(base + other.indices_[mirrored ? i + 1 : i + 2]);
  }
  Set(std::move(verts), std::move(idx));
}

// Replaces the colour of every vertex; positions stay, so the bounds need no rebuild.
void Mesh::SetVertexColor(Color c) {
  uint32_t p = PackColor(c);
  for (Vertex& v : vertices_) v.color = p;
  MarkChanged();
}

}  // namespace engine
