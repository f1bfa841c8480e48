// Canvas scaling: a blend in log space, so matching half width and half height on a
// screen twice as wide gives the geometric mean.
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/ui/ui_system.h"

namespace engine {

float Canvas::ScaleFor(float w, float h) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
  float lw = std::log2(w / referenceResolution.x);
  float lh = std::log2(h / referenceResolution.y);
  return std::exp2(Lerp(lw, lh, Clamp01(matchWidthOrHeight)));
}

void Canvas::OnEffectiveChanged(bool effective) {
  auto& ui = UiSystem::Of(GetWorld());
  if (effective)
    ui.canvases.Add(this, slot_);
  else
    ui.canvases.Remove(slot_);
  ui.MarkLayoutDirty();
}

void RectMask::OnEffectiveChanged(bool) { UiSystem::MarkLayoutDirty(GetWorld()); }

}  // namespace engine
