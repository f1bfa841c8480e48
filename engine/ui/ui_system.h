// The UI of a world: lays out every canvas for the screen, routes the pointer to the
// element under it, steps scroll views, and turns the element trees into the frame's
// UI draw list. Runs in the frame step, after behaviours' updates; works the same
// headless (the screen size then comes from the platform).
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world_system.h"
#include "engine/render/geometry.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_registry.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class ScrollRect;
class UiMesher;
class World;

class UiSystem : public WorldSystem {
 public:
  static UiSystem& Of(World& world);

  RegistryList<Canvas> canvases;
  RegistryList<ScrollRect> scrolls;

  void FrameStep(World& world, float dt, float unscaledDt) override;
  void SceneUnloading(World& world) override;

  // Computes every rect for a screen size (pixels) and notes the raycast targets.
  void Layout(int screenWidth, int screenHeight);
  // Layout, then the draw list of all canvases in sort order.
  void BuildDrawList(int screenWidth, int screenHeight, UiDrawList& out);
  // The object of the top-most raycast target at a screen point (after a layout).
  GameObject* Raycast(Vec2 screen) const;
  // Drag threshold in reference pixels (scaled by the canvas).
  float dragThreshold = 10;

 private:
  struct Target {
    Ref<Graphic> graphic;
    RectTransform* rect;
    bool clipped;
    Rect clip;
    float scale;
  };
  void Walk(GameObject* obj, const Rect& parentRect, const Affine2& parentToCanvas, float scale, bool clipped,
            Rect clip, UiMesher* mesher);
  void LayoutAll(int w, int h, UiMesher* mesher);
  void RoutePointer();
  const Target* HitTarget(Vec2 screen) const;
  void ResetPress();

  std::vector<Target> targets_;
  std::vector<Canvas*> sorted_;
  // The press in progress.
  bool pressActive_ = false;
  bool dragging_ = false;
  bool cancelled_ = false;
  Ref<GameObject> hitObject_;
  Ref<Component> press_;
  Ref<Component> drag_;
  Vec2 pressPosition_;
  Vec2 lastPosition_;
  float pressScale_ = 1;
};

}  // namespace engine
