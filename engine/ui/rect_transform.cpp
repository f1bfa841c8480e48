// Rect transform helpers and affine maths.
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Supplies the affine maths and anchor presets of UI elements, and caches what layout needs from
// an object's other components. Stretch and Place work through the setters, which mark the layout
// dirty only when a value really changes. The screen queries read the rect, map and scale of the
// last layout, so they do not reflect changes made since.
Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  // A collapsed map, such as a scale of 0, has no inverse; the identity is returned instead.
  if (std::fabs(det) < 1e-12f) return {};
  float id = 1.0f / det;
  Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
  // The inverse shift needs the linear part first: for scale 2 and tx 10, r.a is 0.5 and r.tx is
  // -5, so 10 maps back to 0.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine2 Affine2::Rotate(float t) {
  float cs = std::cos(t), sn = std::sin(t);
  return {cs, sn, -sn, cs, 0, 0};
}

void RectTransform::Stretch(float margin) {
  SetAnchors({0, 0}, {1, 1});
  SetPivot({0.5f, 0.5f});
  // The size is relative to the anchors' span, so a margin of 10 in a parent 300 wide gives 280,
  // and the centred pivot leaves 10 on each side.
  SetSizeDelta({-2 * margin, -2 * margin});
  SetAnchoredPosition({0, 0});
}

void RectTransform::Place(Vec2 ap, Vec2 position, Vec2 size) {
  SetAnchors(ap, ap);
  SetPivot(ap);
  SetAnchoredPosition(position);
  SetSizeDelta(size);
}

void RectTransform::MarkLayoutDirty() {
  if (GameObject* g = gameObject()) UiSystem::MarkLayoutDirty(g->GetWorld());
}

void RectTransform::OnEffectiveChanged(bool) { MarkLayoutDirty(); }

const RectTransform::Parts& RectTransform::PartsOfObject() {
  const GameObject* g = gameObject();
  // The raw pointers below are reused only while the object's component version is unchanged.
  if (parts_.valid && parts_.version == g->ComponentsVersion()) return parts_;
  parts_.valid = true;
  parts_.version = g->ComponentsVersion();
  parts_.group = nullptr;
  parts_.mask = nullptr;
  parts_.graphics.clear();
  for (const auto& c : g->Components()) {
    if (c->IsDestroyed()) continue;
    Component* raw = c.get();
    // Every graphic is kept in component order, but only the first layout group and the first mask
    // count.
    if (auto* graphic = dynamic_cast<Graphic*>(raw))
      parts_.graphics.push_back(graphic);
    else if (auto* group = dynamic_cast<VerticalLayoutGroup*>(raw); group && !parts_.group)
      parts_.group = group;
    else if (auto* mask = dynamic_cast<RectMask*>(raw); mask && !parts_.mask)
      parts_.mask = mask;
  }
  return parts_;
}

Vec2 RectTransform::ScreenToLocal(Vec2 s) const {
  // The right-hand map applies first: element to canvas units, then canvas units to pixels.
  Affine2 toScreen = Affine2::Scale(scale_, scale_) * toCanvas_;
  return toScreen.Inverse().Apply(s);
}

bool RectTransform::ContainsScreenPoint(Vec2 s) const { return localRect_.Contains(ScreenToLocal(s)); }

}  // namespace engine
