// Rect transform helpers and affine maths.
#include "engine/ui/rect_transform.h"

#include <cmath>

namespace engine {

Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return {};
  float id = 1.0f / det;
  Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine2 Affine2::Rotate(float t) {
  float cs = std::cos(t), sn = std::sin(t);
  return {cs, sn, -sn, cs, 0, 0};
}

void RectTransform::Stretch(float margin) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {-2 * margin, -2 * margin};
  anchoredPosition = {0, 0};
}

void RectTransform::Place(Vec2 ap, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = pivot = ap;
  anchoredPosition = position;
  sizeDelta = size;
}

Vec2 RectTransform::ScreenToLocal(Vec2 s) const {
  Affine2 toScreen = Affine2::Scale(scale_, scale_) * toCanvas_;
  return toScreen.Inverse().Apply(s);
}

bool RectTransform::ContainsScreenPoint(Vec2 s) const { return localRect_.Contains(ScreenToLocal(s)); }

}  // namespace engine
