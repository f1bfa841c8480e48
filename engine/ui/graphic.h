// What a UI element draws, and the mesher that turns elements into the frame's UI
// vertices in draw order, starting a new batch only when the image texture or the
// clip rect changes. Text (from the shared glyph atlas) and plain colour need no
// image texture, so they join whatever batch is open.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_frame.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class UiMesher {
 public:
  explicit UiMesher(UiDrawList& list) : list_(list) {}
  void SetClip(bool clip, Rect r);
  // A convex polygon, fanned from its first vertex. A null texture means the vertices
  // need none (glyphs, plain colour).
  void Polygon(const Texture* texture, const UiVertex* vertices, size_t count);

 private:
  void Batch(const Texture* texture);
  UiDrawList& list_;
  bool clip_ = false;
  Rect clipRect_;
};

// The drawing context of one element: its rect and the map to screen pixels.
struct UiPaint {
  Affine2 toScreen;        // element space (canvas units) -> screen pixels
  float pixelsPerUnit = 1;
  Rect rect;               // element space
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // A multiplier buttons set for their pressed and disabled looks.
  Color Tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  Color FinalColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
  }

  virtual void Populate(UiMesher& mesher, const UiPaint& paint) = 0;

 protected:
  // Shown or hidden: the laid-out draw order and pointer targets are out of date.
  void OnEffectiveChanged(bool effective) override;

  // A vertex at a point of the element with the rounded-rect shape of `rect`.
  static UiVertex MakeVertex(const UiPaint& p, Vec2 local, Vec2 uv, uint32_t color, float radius, float mode);

 private:
  Color tint_ = Color::White();
};

}  // namespace engine
