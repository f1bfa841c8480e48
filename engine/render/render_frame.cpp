// Frame reset.
#include "engine/render/render_frame.h"

namespace engine {

// The size, ambient, fog, bend, light and glyph atlas keep their last values here.
void RenderFrame::Clear() {
  passes.clear();
  batches.clear();
  instances.clear();
  billboards.clear();
  billboardBatches.clear();
  ui.Clear();
  sky = nullptr;
  renderersConsidered = 0;
  renderersCulled = 0;
}

}  // namespace engine
