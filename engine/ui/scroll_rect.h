// A scroll view: drag its content horizontally and/or vertically inside the viewport,
// with inertia after release and an elastic pull back when dragged past the ends.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/render_registry.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ScrollRect : public ComponentT<ScrollRect>, public PointerHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's rect
  bool horizontal = true;
  bool vertical = true;
  bool elastic = true;          // false: clamped at the ends
  float elasticity = 0.1f;      // seconds to settle back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept per second
  std::function<void(Vec2)> onValueChanged;

  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  // The content's anchored position (canvas units).
  Vec2 ContentPosition() const;
  void SetContentPosition(Vec2 p);
  // 0..1 on each axis: 0 is the left or bottom end, 1 the right or top end.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 n);
  bool IsDragging() const { return dragging_; }

  bool WantsDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  static void RegisterReferences(ReferenceList<ScrollRect>& r);

  // Inertia and the elastic return; the UI system calls it each frame (unscaled time).
  void Step(float dt);

 protected:
  void OnEffectiveChanged(bool effective) override;

 private:
  friend class UiSystem;
  // How far the content must move to be back within the viewport, canvas units.
  Vec2 OverflowOffset(Vec2 contentPosition) const;
  bool Extents(Vec2 contentPosition, Vec2& cMin, Vec2& cMax, Vec2& vMin, Vec2& vMax) const;
  RectTransform* View() const;
  RegistrySlot slot_;
  bool dragging_ = false;
  Vec2 dragStartContent_;
  Vec2 dragStartPointer_;  // canvas units
  Vec2 velocity_;
  Vec2 prevPosition_;
  bool hasPrev_ = false;
};

// Stacks the active children from the top down, each keeping its own height.
class VerticalLayoutGroup : public ComponentT<VerticalLayoutGroup> {
 public:
  float spacing = 0;
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  enum class Align : uint8_t { Left, Center, Right } childAlignment = Align::Center;
  bool childControlWidth = false;  // stretch children across the width
  bool fitContentHeight = false;   // grow or shrink this rect to the children

  // Height the children take with padding and spacing.
  float ContentHeight() const;

 protected:
  void OnEffectiveChanged(bool effective) override;

 private:
  friend class UiSystem;
  // Places the children; run by the layout just before it lays them out, so it sets
  // their rects without asking for another layout.
  void Arrange(RectTransform& self) const;
  // The settings above as last laid out: a change to them needs a new layout.
  struct Settings {
    float spacing, paddingLeft, paddingRight, paddingTop, paddingBottom;
    Align childAlignment;
    bool childControlWidth, fitContentHeight;
    bool operator==(const Settings&) const = default;
  };
  Settings Current() const {
    return {spacing,       paddingLeft,    paddingRight,      paddingTop,
            paddingBottom, childAlignment, childControlWidth, fitContentHeight};
  }
  bool ChangedSinceLayout() const { return !(Current() == laid_); }
  void NoteLaidOut() { laid_ = Current(); }
  RegistrySlot slot_;
  Settings laid_{};
};

}  // namespace engine
