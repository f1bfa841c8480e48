// The root of a UI tree: laid out on a reference screen (480 x 800 by default) and
// scaled to the real one, matching its width, its height or a blend of the two.
// Canvases draw over the 3D scene in sort order; inside one, children draw over
// parents and later siblings over earlier ones.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_registry.h"

namespace engine {

class Canvas : public ComponentT<Canvas> {
 public:
  Vec2 referenceResolution{480, 800};
  float matchWidthOrHeight = 0;  // 0: scale by width, 1: by height
  int sortOrder = 0;

  // Screen pixels per canvas unit for a screen size.
  float ScaleFor(float screenWidth, float screenHeight) const;
  // From the last layout.
  float ScaleFactor() const { return scale_; }
  Vec2 CanvasSize() const { return size_; }

 protected:
  void OnEffectiveChanged(bool effective) override;

 private:
  friend class UiSystem;
  RegistrySlot slot_;
  float scale_ = 1;
  Vec2 size_{480, 800};
};

// Children of an object with a RectMask are clipped to its rect (screen-aligned),
// and pointer hits outside it are ignored.
class RectMask : public ComponentT<RectMask> {
 protected:
  void OnEffectiveChanged(bool effective) override;
};

}  // namespace engine
