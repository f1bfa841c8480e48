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
float AngleZ(const Quat& q) { return 2.0f * std::atan2(q.z, q.w); }

PointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

// The first enabled handler on the object or its ancestors that passes the test.
template <typename Pred>
Component* FindHandler(GameObject* g, Pred pred) {
  for (; g; g = g->Parent())
    for (auto& c : g->Components())
      if (c->IsActiveAndEnabled())
        if (PointerHandler* h = AsHandler(c.get()); h && pred(*h)) return c.get();
  return nullptr;
}
}  // namespace

UiSystem& UiSystem::Of(World& world) {
  if (auto* s = world.GetSystem<UiSystem>()) return *s;
  return *world.AddSystem<UiSystem>();
}

void UiSystem::Walk(GameObject* obj, const Rect& pr, const Affine2& parentToCanvas, float scale, bool clipped,
                    Rect clip, UiMesher* mesher) {
  if (!obj->ActiveSelf()) return;
  auto* rt = obj->GetComponent<RectTransform>();
  if (!rt) return;
  auto* group = obj->GetComponent<VerticalLayoutGroup>();
  if (group && !group->Enabled()) group = nullptr;
  if (group && group->fitContentHeight) rt->sizeDelta.y = group->ContentHeight();
  if (auto* slider = obj->GetComponent<Slider>()) slider->RefreshVisuals();

  Vec2 aMin{pr.x + pr.width * rt->anchorMin.x, pr.y + pr.height * rt->anchorMin.y};
  Vec2 aMax{pr.x + pr.width * rt->anchorMax.x, pr.y + pr.height * rt->anchorMax.y};
  Vec2 size = aMax - aMin + rt->sizeDelta;
  Vec2 ref{Lerp(aMin.x, aMax.x, rt->pivot.x), Lerp(aMin.y, aMax.y, rt->pivot.y)};
  Vec2 pivotPos = ref + rt->anchoredPosition;
  Vec3 ls = obj->LocalScale();
  Affine2 local =
      Affine2::Translate(pivotPos) * Affine2::Rotate(AngleZ(obj->LocalRotation())) * Affine2::Scale(ls.x, ls.y);
  rt->localRect_ = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
  rt->toCanvas_ = parentToCanvas * local;
  rt->scale_ = scale;
  rt->laidPosition_ = rt->anchoredPosition;
  const Affine2 toScreen = Affine2::Scale(scale, scale) * rt->toCanvas_;
  {
    const Rect& r = rt->localRect_;
    Vec2 c[4] = {toScreen.Apply({r.x, r.y}), toScreen.Apply({r.xMax(), r.y}), toScreen.Apply({r.xMax(), r.yMax()}),
                 toScreen.Apply({r.x, r.yMax()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    rt->screenRect_ = {x0, y0, x1 - x0, y1 - y0};
  }
  if (group) group->Arrange(*rt);
  if (auto* button = obj->GetComponent<Button>()) button->RefreshLook();

  const float ppu = scale * std::sqrt(std::fabs(rt->toCanvas_.a * rt->toCanvas_.d - rt->toCanvas_.b * rt->toCanvas_.c));
  for (auto& comp : obj->Components()) {
    auto* g = dynamic_cast<Graphic*>(comp.get());
    if (!g || !g->IsActiveAndEnabled()) continue;
    if (mesher) {
      mesher->SetClip(clipped, clip);
      UiPaint paint{toScreen, ppu, rt->localRect_};
      g->Populate(*mesher, paint);
    }
    if (g->raycastTarget) targets_.push_back({g, rt, clipped, clip, scale});
  }
  if (auto* mask = obj->GetComponent<RectMask>(); mask && mask->IsActiveAndEnabled()) {
    clip = clipped ? clip.Intersect(rt->screenRect_) : rt->screenRect_;
    clipped = true;
  }
  // Children may be added by handlers during the walk; index, do not iterate.
  for (size_t i = 0; i < obj->Children().size(); ++i)
    Walk(obj->Children()[i], rt->localRect_, rt->toCanvas_, scale, clipped, clip, mesher);
}

void UiSystem::LayoutAll(int w, int h, UiMesher* mesher) {
  targets_.clear();
  sorted_.assign(canvases.Items().begin(), canvases.Items().end());
  std::sort(sorted_.begin(), sorted_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->Id().slot < b->Id().slot;
  });
  for (Canvas* c : sorted_) {
    GameObject* root = c->gameObject();
    const float scale = c->ScaleFor(static_cast<float>(w), static_cast<float>(h));
    c->scale_ = scale;
    c->size_ = {w / scale, h / scale};
    auto* rt = root->GetComponent<RectTransform>();
    if (!rt) rt = root->AddComponent<RectTransform>();
    rt->localRect_ = {0, 0, c->size_.x, c->size_.y};
    rt->toCanvas_ = Affine2{};
    rt->scale_ = scale;
    rt->laidPosition_ = rt->anchoredPosition;
    rt->screenRect_ = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    for (auto& comp : root->Components()) {
      auto* g = dynamic_cast<Graphic*>(comp.get());
      if (!g || !g->IsActiveAndEnabled()) continue;
      if (mesher) {
        mesher->SetClip(false, {});
        g->Populate(*mesher, UiPaint{Affine2::Scale(scale, scale), scale, rt->localRect_});
      }
      if (g->raycastTarget) targets_.push_back({g, rt, false, {}, scale});
    }
    for (size_t i = 0; i < root->Children().size(); ++i)
      Walk(root->Children()[i], rt->localRect_, Affine2{}, scale, false, {}, mesher);
  }
}

void UiSystem::Layout(int w, int h) { LayoutAll(w, h, nullptr); }

void UiSystem::BuildDrawList(int w, int h, UiDrawList& out) {
  out.Clear();
  UiMesher mesher(out);
  LayoutAll(w, h, &mesher);
  out.glyphAtlas = GlyphAtlas::Shared().GetTexture().get();
}

const UiSystem::Target* UiSystem::HitTarget(Vec2 p) const {
  for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
    const Graphic* g = it->graphic.Get();
    if (!g || !g->IsActiveAndEnabled()) continue;
    if (it->clipped && !it->clip.Contains(p)) continue;
    if (!it->rect->ContainsScreenPoint(p)) continue;
    return &*it;
  }
  return nullptr;
}

GameObject* UiSystem::Raycast(Vec2 p) const {
  const Target* t = HitTarget(p);
  return t ? t->graphic.Get()->gameObject() : nullptr;
}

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
    e.delta = at - lastPosition_;
    e.scaleFactor = pressScale_;
    return e;
  };
  if (Input::PointerDown()) {
    ResetPress();
    const Vec2 at = Input::PointerUp() ? Input::PointerDownPosition() : pos;
    pressActive_ = true;
    pressPosition_ = lastPosition_ = at;
    const Target* t = HitTarget(at);
    pressScale_ = t ? t->scale : 1;
    if (t) {
      hitObject_ = t->graphic.Get()->gameObject();
      press_ = FindHandler(hitObject_.Get(), [](PointerHandler&) { return true; });
      if (Component* c = press_.Get()) AsHandler(c)->OnPointerDown(event(at));
    }
  } else if (pressActive_ && Input::PointerHeld()) {
    PointerEvent e = event(pos);
    if (!dragging_ && hitObject_ && (pos - pressPosition_).Length() > dragThreshold * pressScale_) {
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
  if (pressActive_ && Input::PointerUp()) {
    PointerEvent e = event(pos);
    if (dragging_)
      if (Component* d = drag_.Get()) AsHandler(d)->OnEndDrag(e);
    if (!cancelled_) {
      if (Component* p = press_.Get()) {
        AsHandler(p)->OnPointerUp(e);
        // A click when released over the pressed element (or inside it).
        const Target* t = HitTarget(pos);
        GameObject* over = t ? t->graphic.Get()->gameObject() : nullptr;
        bool inside = false;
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

void UiSystem::FrameStep(World&, float, float unscaledDt) {
  ScreenSize s = Platform::Current() ? Platform::Current()->GetScreenSize() : ScreenSize{};
  Layout(s.width, s.height);
  RoutePointer();
  for (size_t i = 0; i < scrolls.Items().size(); ++i) scrolls.Items()[i]->Step(unscaledDt);
}

}  // namespace engine
