// One frame's drawing, decided without the GPU: the cameras' passes with their
// culled, sorted and instanced batches, the billboards, and the UI overlay. The
// back end only executes it, so batching and culling are testable headless.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/geometry.h"
#include "engine/render/billboard.h"
#include "engine/render/render_settings.h"

namespace engine {

class Mesh;
class Material;
class Texture;

struct InstanceData {
  float model[16];
  Color color;
};

struct DrawBatch {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  uint32_t firstInstance = 0;
  uint32_t instanceCount = 0;
};

struct BillboardBatch {
  const Material* material = nullptr;
  uint32_t first = 0;
  uint32_t count = 0;
};

struct CameraPass {
  Mat4 view, projection;
  Vec3 position;
  Vec3 bendForward{0, 0, 1}, bendRight{1, 0, 0};
  Vec3 viewRight{1, 0, 0}, viewUp{0, 1, 0};
  bool bend = true;
  bool fog = true;
  Rect pixelRect;
  int targetWidth = 0, targetHeight = 0;
  const Texture* target = nullptr;  // null: the screen
  ClearFlags clear = ClearFlags::Sky;
  Color clearColor;
  bool drawSky = false;
  bool overUi = false;
  uint32_t firstBatch = 0, batchCount = 0;
  // The first opaqueBatchCount batches are opaque; the sky goes between them and
  // the blended ones, so it shades only the pixels nothing solid covers.
  uint32_t opaqueBatchCount = 0;
  uint32_t firstBillboardBatch = 0, billboardBatchCount = 0;
};

// UI vertices are in screen pixels (origin lower left). local/half/radius describe
// the rounded rectangle the vertex belongs to (radius 0: square corners).
struct UiVertex {
  float x, y;
  float u, v;
  uint32_t color;  // RGBA8
  float localX, localY;
  float halfWidth, halfHeight;
  float radius;
  float mode;  // 0: image texel times colour; 1: glyph coverage times colour; 2: colour alone
};

struct UiBatch {
  const Texture* texture = nullptr;  // the image texture (null: none needed)
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool clip = false;
  Rect clipRect;  // screen pixels
  bool untextured = false;  // so far only text and plain colour: any image texture may join
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiBatch> batches;
  const Texture* glyphAtlas = nullptr;
  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
};

struct RenderFrame {
  int width = 0, height = 0;
  Color ambient;
  FogSettings fog;
  WorldBend bend;
  Vec3 towardLight{0, 1, 0};
  Color lightColor = Color::Black();
  const Material* sky = nullptr;

  std::vector<CameraPass> passes;
  std::vector<DrawBatch> batches;
  std::vector<InstanceData> instances;
  std::vector<BillboardInstance> billboards;
  std::vector<BillboardBatch> billboardBatches;
  UiDrawList ui;

  // Counts from the last build, for tests and benchmarks.
  uint32_t renderersConsidered = 0;
  uint32_t renderersCulled = 0;

  // Empties the lists but keeps their memory, so steady frames allocate nothing.
  void Clear();
};

}  // namespace engine
