// Image geometry: a quad, a shortened quad for linear fills, a fan for radial ones.
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"

namespace engine {

namespace {
// Element rect and the sprite's uv rect (v0 at the top edge).
struct Mapping {
  Rect r;
  float u0, v0, u1, v1;
  // Interpolates by position within r. The lower edge gets v1 because v0 belongs to the top, and
  // an empty side uses fraction 0 instead of dividing by zero.
  Vec2 Uv(Vec2 p) const {
    float fx = r.width > 0 ? (p.x - r.x) / r.width : 0;
    float fy = r.height > 0 ? (p.y - r.y) / r.height : 0;
    return {Lerp(u0, u1, fx), Lerp(v1, v0, fy)};
  }
};

// Shrinks one side to reach the aspect and centres the result: a 200 by 100 rect at aspect 1
// becomes 100 by 100, moved right by 50. A non-positive aspect or side returns the rect unchanged.
Rect FitAspect(Rect r, float aspect) {
  if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

// The point where a ray from the centre at an angle leaves the rect.
Vec2 RectEdge(const Rect& r, float angle) {
  Vec2 c = r.Center();
  float dx = std::cos(angle), dy = std::sin(angle);
  float hx = r.width * 0.5f, hy = r.height * 0.5f;
  // Distance along the ray to the vertical sides; a ray parallel to them gets a huge value so that
  // the other axis decides. For a 200 by 100 rect at angle 0, tx is 100 and ty is 1e30, which
  // gives the middle of the right edge.
  float tx = std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e30f;
  float ty = std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e30f;
  float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}
}  // namespace

void Image::Populate(UiMesher& mesher, const UiPaint& paint) {
  Color c = FinalColor();
  if (c.a <= 0) return;
  const uint32_t packed = PackColor(c);
  const Texture* tex = HasSprite() ? sprite->texture.get() : nullptr;
  Mapping m{paint.rect, 0, 0, 1, 1};
  if (HasSprite()) {
    m.u0 = sprite->u0;
    m.v0 = sprite->v0;
    m.u1 = sprite->u1;
    m.v1 = sprite->v1;
    if (tex->IsFlippedY()) std::swap(m.v0, m.v1);
    if (preserveAspect && tex->Height() > 0) {
      // The sprite's width over height in texels: half the width and a quarter of the height of a
      // 256 by 256 texture is 128 / 64 = 2. The v span needs fabs because v0 and v1 may run either
      // way after the swap.
      float aspect = (m.u1 - m.u0) * tex->Width() / std::max(1e-6f, std::fabs(m.v1 - m.v0) * tex->Height());
      m.r = FitAspect(m.r, aspect);
    }
  }
  // MakeVertex takes the rounded shape from the paint's rect, so it must see the fitted rect, not
  // the element's.
  UiPaint p = paint;
  p.rect = m.r;
  const Rect& r = m.r;
  auto vert = [&](Vec2 local) { return MakeVertex(p, local, m.Uv(local), packed, cornerRadius, tex ? 0.0f : 2.0f); };

  if (type == ImageType::Simple || fillAmount >= 1.0f) {
    UiVertex v[4] = {vert({r.x, r.y}), vert({r.xMax(), r.y}), vert({r.xMax(), r.yMax()}), vert({r.x, r.yMax()})};
    mesher.Polygon(tex, v, 4);
    return;
  }
  const float f = Clamp01(fillAmount);
  if (f <= 0) return;
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    // Only the corner positions shrink; uvs and the rounded shape still come from the whole r, so
    // a partial fill crops the sprite instead of squeezing it. With width 200, f 0.25 and origin
    // 1, the part is 50 wide and starts 150 from the left.
    Rect part = r;
    if (fillMethod == FillMethod::Horizontal) {
      part.width = r.width * f;
      if (fillOrigin == 1) part.x = r.xMax() - part.width;
    } else {
      part.height = r.height * f;
      if (fillOrigin == 1) part.y = r.yMax() - part.height;
    }
    UiVertex v[4] = {vert({part.x, part.y}), vert({part.xMax(), part.y}), vert({part.xMax(), part.yMax()}),
                     vert({part.x, part.yMax()})};
    mesher.Polygon(tex, v, 4);
    return;
  }
  // Radial: a fan from the centre, through the rect's corners that the sweep passes.
  static const float kStart[4] = {-0.5f * kPi, 0, 0.5f * kPi, kPi};
  // The clamp keeps an origin outside 0 to 3 from reading past the table.
  const float start = kStart[std::clamp(fillOrigin, 0, 3)];
  // Angles grow counter-clockwise, so a clockwise fill has a negative sweep: f 0.25 from the
  // bottom (-pi/2) ends at -pi, the left edge.
  const float sweep = 2 * kPi * f * (fillClockwise ? -1.0f : 1.0f);
  float cornerAngles[4];
  Vec2 ctr = r.Center();
  cornerAngles[0] = std::atan2(r.y - ctr.y, r.x - ctr.x);
  cornerAngles[1] = std::atan2(r.y - ctr.y, r.xMax() - ctr.x);
  cornerAngles[2] = std::atan2(r.yMax() - ctr.y, r.xMax() - ctr.x);
  cornerAngles[3] = std::atan2(r.yMax() - ctr.y, r.x - ctr.x);
  // Corners the sweep passes, as distances along the sweep direction.
  float rel[4];
  size_t nRel = 0;
  for (float a : cornerAngles) {
    // Wrapped into (0, 2 pi], so a corner exactly at the start counts as a full turn away and is
    // not added twice. In a square filled clockwise from the bottom, the lower left corner
    // (-3pi/4) is pi/4 along and the lower right one 7pi/4, so a quarter fill passes only the
    // first.
    float d = (a - start) * (fillClockwise ? -1.0f : 1.0f);
    while (d <= 0) d += 2 * kPi;
    while (d > 2 * kPi) d -= 2 * kPi;
    if (d < std::fabs(sweep)) rel[nRel++] = d;
  }
  // At most four values: an insertion sort (std::sort here trips a false
  // array-bounds warning in GCC 12 at -O2).
  for (size_t i = 1; i < nRel; ++i)
    for (size_t j = i; j > 0 && rel[j] < rel[j - 1]; --j) std::swap(rel[j], rel[j - 1]);
  // Room for the centre, the start point, up to four corners and the end point.
  UiVertex fan[7];
  size_t n = 0;
  // Polygon fans from the first vertex, so with the centre there even a sweep beyond half a turn,
  // whose outline is not convex, is covered without overlap.
  fan[n++] = vert(ctr);
  fan[n++] = vert(RectEdge(r, start));
  // The distances must be ascending here, or the fan's triangles would fold over each other.
  for (size_t k = 0; k < nRel; ++k) fan[n++] = vert(RectEdge(r, start + rel[k] * (fillClockwise ? -1.0f : 1.0f)));
  fan[n++] = vert(RectEdge(r, start + sweep));
  mesher.Polygon(tex, fan, n);
}

void RawImage::Populate(UiMesher& mesher, const UiPaint& p) {
  Color c = FinalColor();
  if (c.a <= 0) return;
  const uint32_t packed = PackColor(c);
  // The y of uvRect is the v of the top edge, matching Mapping; a flipped texture swaps the two
  // ends.
  float v0 = uvRect.y, v1 = uvRect.yMax();
  if (texture && texture->IsFlippedY()) std::swap(v0, v1);
  Mapping m{p.rect, uvRect.x, v0, uvRect.xMax(), v1};
  const Rect& r = p.rect;
  const float mode = texture ? 0.0f : 2.0f;
  auto vert = [&](Vec2 local) { return MakeVertex(p, local, m.Uv(local), packed, cornerRadius, mode); };
  UiVertex v[4] = {vert({r.x, r.y}), vert({r.xMax(), r.y}), vert({r.xMax(), r.yMax()}), vert({r.x, r.yMax()})};
  // A null texture still draws, as a quad in the plain colour.
  mesher.Polygon(texture.get(), v, 4);
}

}  // namespace engine
