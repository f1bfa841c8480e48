// The UI of a world: lays out every canvas for the screen, routes the pointer to the
// element under it, steps scroll views, and turns the element trees into the frame's
// UI draw list. Runs in the frame step, after behaviours' updates; works the same
// headless (the screen size then comes from the platform).
//
// The layout is kept until one of its inputs changes: a rect's anchors, pivot, size
// or position, an element shown, hidden, added, removed, moved, scaled, turned,
// re-parented or reordered, a graphic, mask or stack switched on or off or a stack's
// spacing, a canvas's settings, or the screen size. Then it runs once, before the
// pointer is routed or the draw list is built, and both use it. What a graphic draws
// (its text, font, colour, sprite, fill) is read at every draw and needs no layout.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world_system.h"
#include "engine/render/geometry.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_registry.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Button;
class Canvas;
class Component;
class GameObject;
class Graphic;
class ScrollRect;
class Slider;
class UiMesher;
class VerticalLayoutGroup;
class World;

class UiSystem : public WorldSystem {
 public:
  static UiSystem& Of(World& world);

  RegistryList<Canvas> canvases;
  RegistryList<ScrollRect> scrolls;
  RegistryList<Button> buttons;
  RegistryList<Slider> sliders;
  RegistryList<VerticalLayoutGroup> groups;

  void FrameStep(World& world, float dt, float unscaledDt) override;
  void SceneUnloading(World& world) override;

  // Something the layout depends on changed (a world with no UI system yet has nothing
  // to redo).
  static void MarkLayoutDirty(World& world);
  void MarkLayoutDirty() { dirty_ = true; }
  // Computes every rect for a screen size (pixels) and notes the raycast targets, now.
  void Layout(int screenWidth, int screenHeight);
  // The draw list of all canvases in sort order, from the kept layout (laid out first
  // if anything changed).
  void BuildDrawList(int screenWidth, int screenHeight, UiDrawList& out);
  // The object of the top-most raycast target at a screen point (after a layout).
  GameObject* Raycast(Vec2 screen) const;
  // How many layouts have run; a frame in which nothing changed adds none.
  uint64_t LayoutCount() const { return layoutCount_; }
  // Drag threshold in reference pixels (scaled by the canvas).
  float dragThreshold = 10;

 private:
  // A graphic as laid out, in draw order: what the draw list and pointer hits need.
  struct Element {
    Ref<Graphic> graphic;
    RectTransform* rect;
    Rect localRect;
    Affine2 toScreen;
    float pixelsPerUnit;
    bool clipped;
    Rect clip;
    float scale;
  };
  // A canvas's settings as last laid out.
  struct LaidCanvas {
    Canvas* canvas;
    int sortOrder;
    Vec2 referenceResolution;
    float match;
    uint64_t descendants;
  };
  void Walk(GameObject* obj, const Rect& parentRect, const Affine2& parentToCanvas, float scale, bool clipped,
            Rect clip);
  void AddGraphics(const RectTransform::Parts& parts, RectTransform* rt, const Affine2& toScreen, float ppu,
                   bool clipped, const Rect& clip, float scale);
  bool NeedsLayout(int w, int h) const;
  void LayoutIfNeeded(int w, int h);
  void RefreshWidgets();
  void RoutePointer();
  const Element* HitTarget(Vec2 screen) const;
  void ResetPress();

  static constexpr size_t kElementRoom = 512;
  std::vector<Element> elements_;
  std::vector<Canvas*> sorted_;
  std::vector<LaidCanvas> laidCanvases_;
  bool dirty_ = true;
  int laidWidth_ = -1, laidHeight_ = -1;
  uint64_t layoutCount_ = 0;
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
