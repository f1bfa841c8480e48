// 3D passes, then the UI.
#include "engine/ui/scene_renderer.h"

#include "engine/ui/ui_system.h"

namespace engine {

const RenderFrame& SceneRenderer::Build(World& world, int width, int height) {
  builder_.Build(world, width, height, frame_);
  UiSystem::Of(world).BuildDrawList(width, height, frame_.ui);
  return frame_;
}

}  // namespace engine
