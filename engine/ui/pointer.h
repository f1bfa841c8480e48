// Pointer events as UI elements receive them. The top-most raycast target under the
// pointer is hit; the first handler on it or its ancestors gets the press, the
// per-frame "held" calls, the release and the click. When the pointer travels past
// the drag threshold, the first ancestor that wants drags (a scroll view, a slider)
// takes over and the press is cancelled for the others.
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/references.h"

namespace engine {

class GameObject;

struct PointerEvent {
  Vec2 position;       // screen pixels, origin lower left
  Vec2 pressPosition;
  Vec2 delta;          // since the previous frame
  float scaleFactor = 1;  // screen pixels per canvas unit of the hit canvas
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  // Every frame after the press while the pointer stays down.
  virtual void OnPointerHeld(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // Released over the element that was pressed, without a drag taking the press.
  virtual void OnPointerClick(const PointerEvent&) {}
  // A drag handler took the press.
  virtual void OnPointerCancel(const PointerEvent&) {}
  virtual bool WantsDrag() const { return false; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};

// A by-name call on an object's behaviours, with a constant argument (what a scene
// editor stores for a button's click).
struct MethodBinding {
  Ref<GameObject> target;
  std::string method;
  MethodArg argument;
  void Invoke() const;
  void VisitReferences(ReferenceVisitor& v);
};

}  // namespace engine
