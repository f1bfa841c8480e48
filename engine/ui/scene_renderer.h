// One call that makes a world's whole frame: the cameras' 3D passes and the UI
// overlay, ready for a back end. Keeps its buffers across frames.
#pragma once

#include "engine/render/frame_builder.h"
#include "engine/render/render_frame.h"

namespace engine {

class World;

class SceneRenderer {
 public:
  const RenderFrame& Build(World& world, int width, int height);
  const RenderFrame& Frame() const { return frame_; }

 private:
  FrameBuilder builder_;
  RenderFrame frame_;
};

}  // namespace engine
