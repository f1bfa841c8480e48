// Layout walk, draw list, pointer routing.
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "engine/platform/platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/widgets.h"

namespace engine {

namespace {
// A turn by a about z has z = sin(a/2) and w = cos(a/2), so twice the arc tangent gives a back:
// for 90 degrees both are about 0.707, atan2 gives 45 and doubling gives 90. Turns about x or y
// are not represented.
float AngleZ(const Quat& q) { return 2.0f * std::atan2(q.z, q.w); }

PointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

// The first enabled handler on the object or its ancestors that passes the test.
template <typename Pred>
Component* FindHandler(GameObject* g, Pred pred) {
  // The object nearest the hit wins, and on one object the earlier component does.
  for (; g; g = g->Parent())
    for (auto& c : g->Components())
      if (c->IsActiveAndEnabled())
        if (PointerHandler* h = AsHandler(c.get()); h && pred(*h)) return c.get();
  return nullptr;
}
}  // namespace

// Creates the system on first use, unlike the static MarkLayoutDirty, which leaves a world without
// one alone.
UiSystem& UiSystem::Of(World& world) {
  if (auto* s = world.GetSystem<UiSystem>()) return *s;
  return *world.AddSystem<UiSystem>();
}

void UiSystem::MarkLayoutDirty(World& world) {
  if (auto* s = world.GetSystem<UiSystem>()) s->MarkLayoutDirty();
}

// Copies the rect as it stands, so localRect_ must be computed before the call. Disabled graphics
// get no element, which is why switching one on needs a new layout.
void UiSystem::AddGraphics(const RectTransform::Parts& parts, RectTransform* rt, const Affine2& toScreen, float ppu,
                           bool clipped, const Rect& clip, float scale) {
  for (Graphic* g : parts.graphics)
    if (g->IsActiveAndEnabled()) elements_.push_back({g, rt, rt->localRect_, toScreen, ppu, clipped, clip, scale});
}

// Visits a parent before its children and siblings in order, which makes elements_ run from back
// to front. The clip is passed by value, so a mask narrows it for its own subtree and not for
// later siblings. An inactive object, or one without a RectTransform, ends the walk for everything
// below it.
void UiSystem::Walk(GameObject* obj, const Rect& pr, const Affine2& parentToCanvas, float scale, bool clipped,
                    Rect clip) {
  if (!obj->ActiveSelf()) return;
  auto* rt = obj->GetComponent<RectTransform>();
  if (!rt) return;
  const RectTransform::Parts& parts = rt->PartsOfObject();
  VerticalLayoutGroup* group = parts.group;
  if (group && !group->Enabled()) group = nullptr;
  // The stack's own sizes are consumed below, in this pass: no new layout for them.
  if (group && group->fitContentHeight) rt->sizeDelta_.y = group->ContentHeight();

  // Anchors are fractions of the parent's rect and sizeDelta is added to the span between them.
  // With a parent from 0 to 100, anchors 0.25 and 0.75 and a delta of -10, the span is 25 to 75
  // and the width 40; a pivot of 0.5 puts the reference at 50, so the element covers 30 to 70.
  Vec2 aMin{pr.x + pr.width * rt->anchorMin_.x, pr.y + pr.height * rt->anchorMin_.y};
  Vec2 aMax{pr.x + pr.width * rt->anchorMax_.x, pr.y + pr.height * rt->anchorMax_.y};
  Vec2 size = aMax - aMin + rt->sizeDelta_;
  Vec2 ref{Lerp(aMin.x, aMax.x, rt->pivot_.x), Lerp(aMin.y, aMax.y, rt->pivot_.y)};
  Vec2 pivotPos = ref + rt->anchoredPosition_;
  Vec3 ls = obj->LocalScale();
  // Points are scaled first, then turned, then moved, so both scale and rotation act about the
  // pivot, which is the origin of local space.
  Affine2 local =
      Affine2::Translate(pivotPos) * Affine2::Rotate(AngleZ(obj->LocalRotation())) * Affine2::Scale(ls.x, ls.y);
  rt->localRect_ = {-rt->pivot_.x * size.x, -rt->pivot_.y * size.y, size.x, size.y};
  rt->toCanvas_ = parentToCanvas * local;
  rt->scale_ = scale;
  rt->laidPosition_ = rt->anchoredPosition_;
  const Affine2 toScreen = Affine2::Scale(scale, scale) * rt->toCanvas_;
  {
    const Rect& r = rt->localRect_;
    // All four corners are transformed because a turned rect has its extremes at any of them; the
    // result is the upright box around it.
    Vec2 c[4] = {toScreen.Apply({r.x, r.y}), toScreen.Apply({r.xMax(), r.y}), toScreen.Apply({r.xMax(), r.yMax()}),
                 toScreen.Apply({r.x, r.yMax()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    rt->screenRect_ = {x0, y0, x1 - x0, y1 - y0};
  }
  // Runs once the stack's own rect is known and before the children are walked, so the positions
  // it gives them count in this same pass.
  if (group) group->Arrange(*rt);

  // The root of the determinant is the mean scale of the two axes, unaffected by rotation; the
  // absolute value covers mirrored elements. Scales of 4 and 1 give 2, and a canvas scale of 3
  // makes that 6 pixels per unit.
  const float ppu = scale * std::sqrt(std::fabs(rt->toCanvas_.a * rt->toCanvas_.d - rt->toCanvas_.b * rt->toCanvas_.c));
  AddGraphics(parts, rt, toScreen, ppu, clipped, clip, scale);
  // Applied after the object's own graphics were added, so a mask clips its descendants only.
  // Nested masks intersect. The clip is the upright screen box, even for a turned mask.
  if (RectMask* mask = parts.mask; mask && mask->IsActiveAndEnabled()) {
    clip = clipped ? clip.Intersect(rt->screenRect_) : rt->screenRect_;
    clipped = true;
  }
  for (size_t i = 0; i < obj->Children().size(); ++i)
    Walk(obj->Children()[i], rt->localRect_, rt->toCanvas_, scale, clipped, clip);
}

// Canvas settings are plain fields that announce no change, so they are compared with the copies
// taken at the last layout. The version number stands for the poses of everything below a canvas.
bool UiSystem::NeedsLayout(int w, int h) const {
  if (dirty_ || w != laidWidth_ || h != laidHeight_) return true;
  for (const LaidCanvas& c : laidCanvases_) {
    const Canvas& canvas = *c.canvas;
    if (canvas.sortOrder != c.sortOrder || canvas.referenceResolution != c.referenceResolution ||
        canvas.matchWidthOrHeight != c.match || canvas.gameObject()->DescendantPoseVersion() != c.descendants)
      return true;
  }
  for (const VerticalLayoutGroup* g : groups.Items())
    if (g->ChangedSinceLayout()) return true;
  return false;
}

void UiSystem::LayoutIfNeeded(int w, int h) {
  if (NeedsLayout(w, h)) Layout(w, h);
}

void UiSystem::Layout(int w, int h) {
  ++layoutCount_;
  sorted_.assign(canvases.Items().begin(), canvases.Items().end());
  // The slot breaks ties because std::sort does not keep equal items in order; canvases with the
  // same sortOrder would otherwise have no defined order.
  std::sort(sorted_.begin(), sorted_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->Id().slot < b->Id().slot;
  });
  // Done before dirty_ is cleared, so adding the missing transform does not ask for another
  // layout.
  for (Canvas* c : sorted_)
    if (!c->gameObject()->GetComponent<RectTransform>()) c->gameObject()->AddComponent<RectTransform>();
  // From here on a change marks the next layout.
  dirty_ = false;
  laidWidth_ = w;
  laidHeight_ = h;
  elements_.clear();
  // Room for every graphic a busy screen shows at once (a run's panels, a pop-up over
  // them, a ride's cover), made at the first layout, so a new high in play takes it.
  elements_.reserve(kElementRoom);
  laidCanvases_.clear();
  for (Canvas* c : sorted_) {
    GameObject* root = c->gameObject();
    const float scale = c->ScaleFor(static_cast<float>(w), static_cast<float>(h));
    c->scale_ = scale;
    // Canvas units are pixels divided by the scale: 960 pixels at scale 2 give 480 units.
    c->size_ = {w / scale, h / scale};
    auto* rt = root->GetComponent<RectTransform>();
    // A canvas root fills the screen whatever its own anchors, size or pose say.
    rt->localRect_ = {0, 0, c->size_.x, c->size_.y};
    rt->toCanvas_ = Affine2{};
    rt->scale_ = scale;
    rt->laidPosition_ = rt->anchoredPosition_;
    rt->screenRect_ = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    AddGraphics(rt->PartsOfObject(), rt, Affine2::Scale(scale, scale), scale, false, {}, scale);
    for (size_t i = 0; i < root->Children().size(); ++i)
      Walk(root->Children()[i], rt->localRect_, Affine2{}, scale, false, {});
    // The version is read after the walk, so changes the layout itself made to the children are
    // not taken for new ones.
    laidCanvases_.push_back(
        {c, c->sortOrder, c->referenceResolution, c->matchWidthOrHeight, root->DescendantPoseVersion()});
  }
  for (VerticalLayoutGroup* g : groups.Items()) g->NoteLaidOut();
}

void UiSystem::RefreshWidgets() {
  // Looks and values that code may change by plain fields (a button's interactable flag).
  for (size_t i = 0; i < buttons.Items().size(); ++i) buttons.Items()[i]->RefreshLook();
  for (size_t i = 0; i < sliders.Items().size(); ++i) sliders.Items()[i]->RefreshVisuals();
}

// Widgets are refreshed first, since they may change rects and scales that the layout reads.
void UiSystem::BuildDrawList(int w, int h, UiDrawList& out) {
  RefreshWidgets();
  LayoutIfNeeded(w, h);
  out.Clear();
  UiMesher mesher(out);
  for (const Element& e : elements_) {
    Graphic* g = e.graphic.Get();
    // A graphic destroyed since the layout leaves an empty reference behind.
    if (!g) continue;
    mesher.SetClip(e.clipped, e.clip);
    g->Populate(mesher, UiPaint{e.toScreen, e.pixelsPerUnit, e.localRect});
  }
  out.glyphAtlas = GlyphAtlas::Shared().GetTexture().get();
}

// Searches backwards because the last element drawn lies on top. The active state is tested again,
// as a handler may have hidden a graphic since the layout. The result points into elements_ and
// holds only until the next layout.
const UiSystem::Element* UiSystem::HitTarget(Vec2 p) const {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    const Graphic* g = it->graphic.Get();
    if (!g || !g->raycastTarget || !g->IsActiveAndEnabled()) continue;
    if (it->clipped && !it->clip.Contains(p)) continue;
    if (!it->rect->ContainsScreenPoint(p)) continue;
    return &*it;
  }
  return nullptr;
}

GameObject* UiSystem::Raycast(Vec2 p) const {
  const Element* t = HitTarget(p);
  return t ? t->graphic.Get()->gameObject() : nullptr;
}

// Sends nothing to the handlers: the press is simply forgotten, and held or up input is ignored
// until the next pointer down.
void UiSystem::ResetPress() {
  pressActive_ = dragging_ = cancelled_ = false;
  hitObject_.Reset();
  press_.Reset();
  drag_.Reset();
}

void UiSystem::SceneUnloading(World&) { ResetPress(); }

void UiSystem::RoutePointer() {
  const Vec2 pos = Input::PointerPosition();
  auto event = [&](Vec2 at) {
    PointerEvent e;
    e.position = at;
    e.pressPosition = pressPosition_;
    // Measured from the previous position, so lastPosition_ may move on only after the frame's
    // events are built.
    e.delta = at - lastPosition_;
    e.scaleFactor = pressScale_;
    return e;
  };
  if (Input::PointerDown()) {
    ResetPress();
    // When press and release fall in one frame, the current position may already be that of the
    // release, so the press uses the recorded one.
    const Vec2 at = Input::PointerUp() ? Input::PointerDownPosition() : pos;
    pressActive_ = true;
    pressPosition_ = lastPosition_ = at;
    const Element* t = HitTarget(at);
    pressScale_ = t ? t->scale : 1;
    if (t) {
      hitObject_ = t->graphic.Get()->gameObject();
      press_ = FindHandler(hitObject_.Get(), [](PointerHandler&) { return true; });
      if (Component* c = press_.Get()) AsHandler(c)->OnPointerDown(event(at));
    }
  } else if (pressActive_ && Input::PointerHeld()) {
    PointerEvent e = event(pos);
    // The threshold is in reference units: 10 at a canvas scale of 2 means more than 20 pixels
    // from the press point.
    if (!dragging_ && hitObject_ && (pos - pressPosition_).Length() > dragThreshold * pressScale_) {
      // The search starts again at the hit object, so the drag may go to an ancestor of the
      // pressed handler. That handler is then cancelled and gets no held, up or click; when both
      // are the same component, it keeps receiving them beside the drag events.
      Component* d = FindHandler(hitObject_.Get(), [](PointerHandler& h) { return h.WantsDrag(); });
      if (d) {
        dragging_ = true;
        drag_ = d;
        if (Component* p = press_.Get(); p && p != d) {
          AsHandler(p)->OnPointerCancel(e);
          cancelled_ = true;
        }
        AsHandler(d)->OnBeginDrag(e);
      }
    }
    if (dragging_)
      if (Component* d = drag_.Get()) AsHandler(d)->OnDrag(e);
    if (!cancelled_)
      if (Component* p = press_.Get()) AsHandler(p)->OnPointerHeld(e);
    lastPosition_ = pos;
  }
  // A separate test rather than another branch, so a tap that starts and ends within one frame
  // gets both its down and its up.
  if (pressActive_ && Input::PointerUp()) {
    PointerEvent e = event(pos);
    if (dragging_)
      if (Component* d = drag_.Get()) AsHandler(d)->OnEndDrag(e);
    if (!cancelled_) {
      if (Component* p = press_.Get()) {
        AsHandler(p)->OnPointerUp(e);
        // A click when released over the pressed element (or inside it).
        const Element* t = HitTarget(pos);
        GameObject* over = t ? t->graphic.Get()->gameObject() : nullptr;
        bool inside = false;
        // The reference is read anew because OnPointerUp may have destroyed the component.
        if (Component* again = press_.Get())
          for (GameObject* g = over; g; g = g->Parent())
            if (g == again->gameObject()) inside = true;
        if (inside)
          if (Component* again = press_.Get()) AsHandler(again)->OnPointerClick(e);
      }
    }
    ResetPress();
  }
}

// Steps scroll views after routing, so they see this frame's drag, and with unscaled time, so they
// do not follow the game's time scale.
void UiSystem::FrameStep(World&, float, float unscaledDt) {
  ScreenSize s = Platform::Current() ? Platform::Current()->GetScreenSize() : ScreenSize{};
  RefreshWidgets();
  LayoutIfNeeded(s.width, s.height);
  RoutePointer();
  for (size_t i = 0; i < scrolls.Items().size(); ++i) scrolls.Items()[i]->Step(unscaledDt);
}

}  // namespace engine
