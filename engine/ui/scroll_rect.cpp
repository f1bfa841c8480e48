// Scrolling: content follows the pointer, past the ends with a rubber-band pull;
// after release it coasts (inertia) or springs back (elastic).
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
// Resistance past the ends: the more it is stretched, the less it gives.
float Rubber(float over, float viewSize) {
  // A view without size has no scale to stretch against; this also keeps the division below from a
  // zero divisor.
  if (viewSize <= 0) return 0;
  // The result nears viewSize but stays below it, and keeps the sign of over. With a view of 400,
  // an overshoot of 100 gives (1 - 1 / 1.1375) * 400, about 48.
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

}  // namespace

void ScrollRect::OnEffectiveChanged(bool effective) {
  auto& ui = UiSystem::Of(GetWorld());
  if (effective)
    ui.scrolls.Add(this, slot_);
  else
    ui.scrolls.Remove(slot_);
}

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject()->GetComponent<RectTransform>();
}

Vec2 ScrollRect::ContentPosition() const {
  const RectTransform* c = content.Get();
  return c ? c->AnchoredPosition() : Vec2{};
}

// Drags, Step and SetNormalizedPosition all move the content through here, so locked axes keep
// their value and onValueChanged runs only on a real change. The callback gets the position after
// the move.
void ScrollRect::SetContentPosition(Vec2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) p.x = c->AnchoredPosition().x;
  if (!vertical) p.y = c->AnchoredPosition().y;
  if (p == c->AnchoredPosition()) return;
  c->SetAnchoredPosition(p);
  if (onValueChanged) onValueChanged(NormalizedPosition());
}

bool ScrollRect::Extents(Vec2 pos, Vec2& cMin, Vec2& cMax, Vec2& vMin, Vec2& vMax) const {
  const RectTransform* c = content.Get();
  const RectTransform* v = View();
  if (!c || !v) return false;
  // Canvas-space rects from the last layout; the content has since moved by the
  // change of its anchored position (layout keeps a scroll view axis-aligned).
  Rect vr = v->LocalRect(), cr = c->LocalRect();
  // Lets several moves between two layouts be measured correctly: laid out at y 0 and asked about
  // y 30, both content corners shift up by 30.
  Vec2 shift = pos - c->laidPosition_;
  cMin = c->LocalToCanvas().Apply({cr.x, cr.y}) + shift;
  cMax = c->LocalToCanvas().Apply({cr.xMax(), cr.yMax()}) + shift;
  vMin = v->LocalToCanvas().Apply({vr.x, vr.y});
  vMax = v->LocalToCanvas().Apply({vr.xMax(), vr.yMax()});
  return true;
}

// The result is added to pos to bring the content back; it is zero on an axis that doesn't scroll
// or is within its ends.
Vec2 ScrollRect::OverflowOffset(Vec2 pos) const {
  Vec2 cMin, cMax, vMin, vMax;
  if (!Extents(pos, cMin, cMax, vMin, vMax)) return {};
  auto axis = [](float cLo, float cHi, float vLo, float vHi, bool restAtHigh) {
    // The start is the left edge horizontally and the top edge vertically, hence restAtHigh for y
    // only.
    if (cHi - cLo < vHi - vLo) return restAtHigh ? vHi - cHi : vLo - cLo;  // shorter: rests at the start
    // With the view at 0..100 and content at 20..220, the gap at the low end gives -20.
    if (cLo > vLo) return vLo - cLo;
    if (cHi < vHi) return vHi - cHi;
    return 0.0f;
  };
  Vec2 off;
  if (horizontal) off.x = axis(cMin.x, cMax.x, vMin.x, vMax.x, false);
  if (vertical) off.y = axis(cMin.y, cMax.y, vMin.y, vMax.y, true);
  return off;
}

Vec2 ScrollRect::NormalizedPosition() const {
  Vec2 cMin, cMax, vMin, vMax;
  if (!Extents(ContentPosition(), cMin, cMax, vMin, vMax)) return {};
  // 0 with the content's left (bottom) edge on the view's, 1 with its right (top) edge on it.
  auto axis = [](float cLo, float cHi, float vLo, float vHi, float fallback) {
    float range = (cHi - cLo) - (vHi - vLo);
    // Content 300 long in a view of 100 has a range of 200; with its low edge 50 before the
    // view's, the result is 0.25. Without a range the fallback names the start: 0 for left, 1 for
    // top.
    return range > 0 ? Clamp01((vLo - cLo) / range) : fallback;
  };
  return {axis(cMin.x, cMax.x, vMin.x, vMax.x, 0), axis(cMin.y, cMax.y, vMin.y, vMax.y, 1)};
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  Vec2 pos = ContentPosition();
  Vec2 cMin, cMax, vMin, vMax;
  if (!Extents(pos, cMin, cMax, vMin, vMax)) return;
  auto axis = [](float cLo, float cHi, float vLo, float vHi, float t) {
    float range = std::max(0.0f, (cHi - cLo) - (vHi - vLo));
    return (vLo - Clamp01(t) * range) - cLo;  // how far the content's low edge moves
  };
  if (horizontal) pos.x += axis(cMin.x, cMax.x, vMin.x, vMax.x, n.x);
  if (vertical) pos.y += axis(cMin.y, cMax.y, vMin.y, vMax.y, n.y);
  // A coast still under way would carry the content off the position just asked for.
  velocity_ = {};
  SetContentPosition(pos);
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  if (!content) return;
  dragging_ = true;
  velocity_ = {};
  dragStartContent_ = ContentPosition();
  // Divides by the scale to get canvas units, the units of the anchored position; the floor avoids
  // a division by zero.
  dragStartPointer_ = e.position / std::max(1e-6f, e.scaleFactor);
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  if (!dragging_ || !content) return;
  Vec2 pointer = e.position / std::max(1e-6f, e.scaleFactor);
  // Worked out from the drag's start, not from the last position, so the rubber-band or the clamp
  // isn't applied again on top of itself with each event.
  Vec2 pos = dragStartContent_ + (pointer - dragStartPointer_);
  Vec2 off = OverflowOffset(pos);
  if (elastic) {
    const RectTransform* v = View();
    // pos + off is the resting end, and taking away Rubber(off) puts back a reduced overshoot on
    // the same side. With off -100 in a view of 400, the content stays about 48 past the end, not
    // 100.
    if (off.x != 0) pos.x = pos.x + off.x - Rubber(off.x, v->Size().x);
    if (off.y != 0) pos.y = pos.y + off.y - Rubber(off.y, v->Size().y);
  } else {
    pos = pos + off;
  }
  SetContentPosition(pos);
}

// velocity_ keeps the drag speed gathered by Step, which the next Step coasts on.
void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::Step(float dt) {
  if (!content || dt <= 0) return;
  Vec2 pos = ContentPosition();
  if (!dragging_) {
    Vec2 off = OverflowOffset(pos);
    for (int a = 0; a < 2; ++a) {
      float& p = a == 0 ? pos.x : pos.y;
      float& vel = a == 0 ? velocity_.x : velocity_.y;
      float o = a == 0 ? off.x : off.y;
      if (elastic && o != 0) {
        p = SmoothDamp(p, p + o, vel, elasticity, dt);
      } else if (inertia) {
        // A power of dt makes the slowdown independent of the frame rate: two steps of half a
        // second leave the same share of speed as one of a full second.
        vel *= std::pow(decelerationRate, dt);
        if (std::fabs(vel) < 1) vel = 0;
        p += vel * dt;
      } else {
        vel = 0;
      }
    }
    // The coast may have passed an end in this very step, so the overflow is measured again at the
    // new position.
    if (!elastic) pos = pos + OverflowOffset(pos);
    SetContentPosition(pos);
  } else if (inertia && hasPrev_) {
    // Track the drag speed, smoothed, for the coast after release.
    Vec2 v = (pos - prevPosition_) / dt;
    // The weight grows with the frame time: 0.02 s takes a fifth of the new sample, 0.1 s or more
    // takes it whole.
    float k = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (v - velocity_) * k;
  }
  // Read back instead of copying pos, as SetContentPosition leaves locked axes where they were.
  prevPosition_ = ContentPosition();
  hasPrev_ = true;
}

void ScrollRect::RegisterReferences(ReferenceList<ScrollRect>& r) {
  r.Add(&ScrollRect::content);
  r.Add(&ScrollRect::viewport);
}

void VerticalLayoutGroup::OnEffectiveChanged(bool effective) {
  if (effective) {
    UiSystem::Of(GetWorld()).groups.Add(this, slot_);
  } else if (auto* ui = GetWorld().GetSystem<UiSystem>()) {
    ui->groups.Remove(slot_);
  }
  UiSystem::MarkLayoutDirty(GetWorld());
}

// Skips the same children as Arrange, so both agree on the total. Three children of 40 with
// spacing 10 and paddings of 5 give 10 + 120 + 20 = 150.
float VerticalLayoutGroup::ContentHeight() const {
  float h = paddingTop + paddingBottom;
  int n = 0;
  for (GameObject* ch : gameObject()->Children()) {
    if (!ch->ActiveSelf()) continue;
    const auto* rt = ch->GetComponent<RectTransform>();
    if (!rt) continue;
    h += rt->SizeDelta().y;
    ++n;
  }
  if (n > 1) h += spacing * static_cast<float>(n - 1);
  return h;
}

void VerticalLayoutGroup::Arrange(RectTransform& self) const {
  (void)self;
  // Distance down from the top edge; anchors and pivots sit at the top, so it is written as -y.
  float y = paddingTop;
  for (GameObject* ch : gameObject()->Children()) {
    if (!ch->ActiveSelf()) continue;
    auto* rt = ch->GetComponent<RectTransform>();
    if (!rt) continue;
    float ax = childAlignment == Align::Left ? 0.0f : childAlignment == Align::Center ? 0.5f : 1.0f;
    if (childControlWidth) {
      rt->anchorMin_ = {0, 1};
      rt->anchorMax_ = {1, 1};
      rt->pivot_ = {0.5f, 1};
      // With stretched anchors the size is relative to the parent's width. Paddings of 10 and 30
      // in a parent of 200 give -40, so 160 wide, and a centre moved by -10: the child spans 10 to
      // 170.
      rt->sizeDelta_.x = -(paddingLeft + paddingRight);
      rt->anchoredPosition_ = {(paddingLeft - paddingRight) * 0.5f, -y};
    } else {
      // The same value for anchor and pivot lines up matching points: left edge on left edge,
      // centre on centre, right on right.
      rt->anchorMin_ = rt->anchorMax_ = {ax, 1};
      rt->pivot_ = {ax, 1};
      float x = ax == 0 ? paddingLeft : ax == 1 ? -paddingRight : (paddingLeft - paddingRight) * 0.5f;
      rt->anchoredPosition_ = {x, -y};
    }
    y += rt->sizeDelta_.y + spacing;
  }
}

}  // namespace engine
