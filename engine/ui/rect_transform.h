// Where a UI element sits: anchors (fractions of the parent's rect), pivot, size and
// anchored position, as in common UI toolkits. The object's local scale (x, y) and
// rotation about z apply around the pivot. The UI system fills the computed rects.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/geometry.h"

namespace engine {

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine2 Inverse() const;
  static Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine2 Rotate(float radians);
  bool IsAxisAligned() const { return b == 0 && c == 0; }
};

class Graphic;
class RectMask;
class VerticalLayoutGroup;

class RectTransform : public ComponentT<RectTransform> {
 public:
  // Where the element sits. Changing any of these marks the UI for a new layout, which
  // runs once before the next pointer routing or draw.
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 SizeDelta() const { return sizeDelta_; }                // size beyond the anchors' span, canvas units
  Vec2 AnchoredPosition() const { return anchoredPosition_; }  // pivot from the anchors' reference point
  void SetAnchorMin(Vec2 v) { Change(anchorMin_, v); }
  void SetAnchorMax(Vec2 v) { Change(anchorMax_, v); }
  void SetAnchors(Vec2 min, Vec2 max) {
    Change(anchorMin_, min);
    Change(anchorMax_, max);
  }
  void SetPivot(Vec2 v) { Change(pivot_, v); }
  void SetSizeDelta(Vec2 v) { Change(sizeDelta_, v); }
  void SetAnchoredPosition(Vec2 v) { Change(anchoredPosition_, v); }

  // Fill the parent (anchors 0..1, no margin).
  void Stretch(float margin = 0);
  // Anchors and pivot at one point of the parent, with a fixed size.
  void Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size);

  // Results of the last layout, in canvas units.
  Rect LocalRect() const { return localRect_; }     // in the element's own space
  Vec2 Size() const { return {localRect_.width, localRect_.height}; }
  const Affine2& LocalToCanvas() const { return toCanvas_; }
  // Axis-aligned bounds in screen pixels, origin lower left.
  Rect ScreenRect() const { return screenRect_; }
  bool ContainsScreenPoint(Vec2 screen) const;
  // Screen pixels to the element's own space (canvas units).
  Vec2 ScreenToLocal(Vec2 screen) const;
  float ScaleFactor() const { return scale_; }

 protected:
  // Shown, hidden, added or removed: the UI's layout is out of date.
  void OnEffectiveChanged(bool effective) override;

 private:
  friend class UiSystem;
  friend class ScrollRect;
  friend class VerticalLayoutGroup;
  void Change(Vec2& field, Vec2 value) {
    if (field == value) return;
    field = value;
    MarkLayoutDirty();
  }
  void MarkLayoutDirty();

  // What the layout needs from the object's other components, kept until the object's
  // components change. Copies start empty: they belong to another object.
  struct Parts {
    bool valid = false;
    uint32_t version = 0;
    VerticalLayoutGroup* group = nullptr;
    RectMask* mask = nullptr;
    std::vector<Graphic*> graphics;  // in component order
    // Room for an object's few graphics from the start: the first layout of a piece
    // shown late in a run (a pop-up) fills it without allocating.
    Parts() { graphics.reserve(4); }
    Parts(const Parts&) : Parts() {}
    Parts& operator=(const Parts&) { return *this; }
  };
  const Parts& PartsOfObject();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 anchoredPosition_;

  Rect localRect_;
  Vec2 laidPosition_;  // anchoredPosition when the rects above were computed
  Affine2 toCanvas_;
  Rect screenRect_;
  float scale_ = 1;
  Parts parts_;
};

}  // namespace engine
