// Builds the 3D part of a RenderFrame from a world: cameras in depth order, layer
// masks, frustum culling (widened by the world bend), sorting by material and mesh,
// and merging of equal neighbours into instanced batches.
#pragma once

#include <vector>

#include "engine/render/render_frame.h"

namespace engine {

class World;
class MeshRenderer;

class FrameBuilder {
 public:
  // Screen size in pixels. Fills frame (cleared first), UI excepted.
  void Build(World& world, int width, int height, RenderFrame& frame);

 private:
  struct Item {
    int queue;
    uint32_t material;
    uint32_t mesh;
    float distance;
    const MeshRenderer* renderer;
  };
  void BuildPass(const Camera& cam, RenderFrame& frame, int width, int height);

  std::vector<Item> opaque_;
  std::vector<Item> blended_;
  std::vector<const Camera*> cameras_;
};

// The box that holds a box's geometry once bent: offsets grow with distance, so the
// extremes are at the box's nearest and furthest points along the bend axis.
Bounds BentBounds(const Bounds& b, const WorldBend& bend, Vec3 cameraPosition, Vec3 forward, Vec3 right);

}  // namespace engine
