// Camera matrices. The scene is left-handed (x right, y up, z ahead); GL looks down
// -z, so the view matrix mirrors z.
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

// Turns a camera's settings and its object's transform into matrices and pixel rectangles. Cameras
// and lights enter the world's render registry when they take effect and leave it when they stop.
// WorldToScreenPoint chains the other methods: the pixel rectangle first, since its shape gives
// the aspect for the projection.
void Camera::OnEffectiveChanged(bool effective) {
  auto& reg = RenderRegistry::Of(GetWorld());
  if (effective)
    reg.cameras.Add(this, slot_);
  else
    reg.cameras.Remove(slot_);
}

Mat4 Camera::ViewMatrix() const {
  const GameObject* g = gameObject();
  Mat4 v = Mat4::TRS(g->Position(), g->Rotation(), Vec3::One()).Inverse();
  // Index c * 4 + 2 walks the z row of a column-major matrix, so points ahead get a negative view
  // z.
  for (int c = 0; c < 4; ++c) v.m[c * 4 + 2] = -v.m[c * 4 + 2];
  return v;
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  if (aspect <= 0) aspect = 1;
  if (projection == Projection::Orthographic) {
    float h = orthographicSize, w = h * aspect;
    return Mat4::Orthographic(-w, w, -h, h, nearClip, farClip);
  }
  return Mat4::Perspective(fieldOfView, aspect, nearClip, farClip);
}

Rect Camera::PixelRect(int tw, int th) const {
  float x0 = std::round(Clamp01(viewport.x) * tw), y0 = std::round(Clamp01(viewport.y) * th);
  // Edges are rounded rather than sizes, so neighbouring viewports meet: the halves of a 101-pixel
  // target become 0 to 51 and 51 to 101.
  float x1 = std::round(Clamp01(viewport.xMax()) * tw), y1 = std::round(Clamp01(viewport.yMax()) * th);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, int tw, int th) const {
  Rect r = PixelRect(tw, th);
  Mat4 view = ViewMatrix();
  Mat4 proj = ProjectionMatrix(r.height > 0 ? r.width / r.height : 1);
  Vec3 vp = view.MultiplyPoint(world);
  const Mat4& p = proj;
  float cx = p.m[0] * vp.x + p.m[4] * vp.y + p.m[8] * vp.z + p.m[12];
  float cy = p.m[1] * vp.x + p.m[5] * vp.y + p.m[9] * vp.z + p.m[13];
  float cw = p.m[3] * vp.x + p.m[7] * vp.y + p.m[11] * vp.z + p.m[15];
  // A point level with a perspective camera has w near 0; this keeps the divisions below finite.
  if (std::fabs(cw) < 1e-9f) cw = 1e-9f;
  return {r.x + (cx / cw * 0.5f + 0.5f) * r.width, r.y + (cy / cw * 0.5f + 0.5f) * r.height, -vp.z};
}

void Light::OnEffectiveChanged(bool effective) {
  auto& reg = RenderRegistry::Of(GetWorld());
  if (effective)
    reg.lights.Add(this, slot_);
  else
    reg.lights.Remove(slot_);
}

Vec3 Light::Direction() const { return gameObject()->Rotation().Rotate(Vec3::Forward()).Normalized(); }

}  // namespace engine
