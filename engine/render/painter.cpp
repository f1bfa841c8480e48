// Shapes as signed distances (one pixel of soft edge) or, for polygons, 4x4 samples
// per pixel.
#include "engine/render/painter.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Paints shapes over an RGBA byte image that begins fully transparent and is at least one pixel on
// a side. Shapes are shifted by origin_, which Clear ignores, then tested pixel by pixel in a
// clipped bounding box, with colour and coverage going to Blend. Circles, rings, rounded
// rectangles and lines give FillSdf a distance that is negative inside, while polygons, and stars
// through them, count samples. Later shapes go over earlier ones, so the order of calls matters.
Painter::Painter(int w, int h) {
  image_.width = std::max(1, w);
  image_.height = std::max(1, h);
  image_.rgba.assign(static_cast<size_t>(image_.width) * image_.height * 4, 0);
}

void Painter::Clear(Color c) {
  for (size_t i = 0; i < image_.rgba.size(); i += 4) {
    // Adding 0.5 rounds to the nearest byte; the cast alone would turn 0.999 into 254.
    image_.rgba[i] = static_cast<uint8_t>(Clamp01(c.r) * 255 + 0.5f);
    image_.rgba[i + 1] = static_cast<uint8_t>(Clamp01(c.g) * 255 + 0.5f);
    image_.rgba[i + 2] = static_cast<uint8_t>(Clamp01(c.b) * 255 + 0.5f);
    image_.rgba[i + 3] = static_cast<uint8_t>(Clamp01(c.a) * 255 + 0.5f);
  }
}

void Painter::Blend(int x, int y, Color c, float coverage) {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
  float a = Clamp01(c.a * coverage);
  if (a <= 0) return;
  uint8_t* p = image_.rgba.data() + (static_cast<size_t>(y) * image_.width + x) * 4;
  float da = p[3] / 255.0f;
  // Colours are weighted by alpha and divided by the new alpha, as straight alpha needs. White at
  // a = 0.5 over opaque black gives oa = 1 and v = 0.5, stored as 128.
  float oa = a + da * (1 - a);
  auto mix = [&](uint8_t d, float s) {
    float v = oa > 0 ? (s * a + d / 255.0f * da * (1 - a)) / oa : 0;
    return static_cast<uint8_t>(Clamp01(v) * 255 + 0.5f);
  };
  p[0] = mix(p[0], c.r);
  p[1] = mix(p[1], c.g);
  p[2] = mix(p[2], c.b);
  p[3] = static_cast<uint8_t>(Clamp01(oa) * 255 + 0.5f);
}

template <typename Sdf>
void Painter::FillSdf(float x0, float y0, float x1, float y1, Color c, Sdf sdf) {
  // The extra pixel all round leaves room for the soft edge.
  int ix0 = std::max(0, static_cast<int>(std::floor(x0 - 1))), iy0 = std::max(0, static_cast<int>(std::floor(y0 - 1)));
  int ix1 = std::min(image_.width - 1, static_cast<int>(std::ceil(x1 + 1)));
  int iy1 = std::min(image_.height - 1, static_cast<int>(std::ceil(y1 + 1)));
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x) {
      float d = sdf(x + 0.5f, y + 0.5f);
      // The distance is taken at the pixel centre. An edge through it gives 0.5; coverage reaches
      // 1 half a pixel inside and 0 half a pixel outside.
      float cov = Clamp01(0.5f - d);
      if (cov > 0) Blend(x, y, c, cov);
    }
}

void Painter::FillCircle(Vec2 o, float r, Color c) {
  o = o + origin_;
  FillSdf(o.x - r, o.y - r, o.x + r, o.y + r, c,
          [&](float x, float y) { return std::sqrt((x - o.x) * (x - o.x) + (y - o.y) * (y - o.y)) - r; });
}

void Painter::FillRing(Vec2 o, float r0, float r1, Color c) {
  o = o + origin_;
  FillSdf(o.x - r1, o.y - r1, o.x + r1, o.y + r1, c, [&](float x, float y) {
    float d = std::sqrt((x - o.x) * (x - o.x) + (y - o.y) * (y - o.y));
    // A point must be within r1 and beyond r0, so the larger of the two distances decides.
    return std::max(d - r1, r0 - d);
  });
}

void Painter::FillRoundedRect(Rect r, float radius, Color c) {
  r.x += origin_.x;
  r.y += origin_.y;
  // A 20 x 10 rectangle takes a radius of 5 at most, which makes its short ends half circles.
  radius = std::min(radius, std::min(r.width, r.height) * 0.5f);
  Vec2 ctr = r.Center();
  float hx = r.width * 0.5f, hy = r.height * 0.5f;
  FillSdf(r.x, r.y, r.xMax(), r.yMax(), c, [&](float x, float y) {
    // Symmetry folds the rectangle into one quarter, with q measured from the centre of the corner
    // circle. Where both parts are positive the distance is to that circle, elsewhere to the
    // nearer side.
    float qx = std::fabs(x - ctr.x) - hx + radius, qy = std::fabs(y - ctr.y) - hy + radius;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
  });
}

void Painter::StrokeLine(Vec2 a, Vec2 b, float w, Color c) {
  a = a + origin_;
  b = b + origin_;
  float h = w * 0.5f;
  FillSdf(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h, c,
          [&](float x, float y) {
            Vec2 pa{x - a.x, y - a.y}, ba = b - a;
            float l2 = ba.x * ba.x + ba.y * ba.y;
            // Clamping t gives the line round ends; equal end points leave t at 0 and draw a dot
            // of diameter w.
            float t = l2 > 0 ? Clamp01((pa.x * ba.x + pa.y * ba.y) / l2) : 0;
            float dx = pa.x - ba.x * t, dy = pa.y - ba.y * t;
            return std::sqrt(dx * dx + dy * dy) - h;
          });
}

void Painter::FillPolygon(const std::vector<Vec2>& given, Color c) {
  if (given.size() < 3) return;
  std::vector<Vec2> pts = given;
  for (Vec2& p : pts) p = p + origin_;
  float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (const Vec2& p : pts) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  // Even-odd rule: each edge crossed to the right of the point flips the answer, so areas the
  // outline covers twice become holes. The first test also rules out equal y values, which would
  // divide by zero.
  auto inside = [&](float x, float y) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Vec2 &pi = pts[i], &pj = pts[j];
      if ((pi.y > y) != (pj.y > y) && x < (pj.x - pi.x) * (y - pi.y) / (pj.y - pi.y) + pi.x) in = !in;
    }
    return in;
  };
  int ix0 = std::max(0, static_cast<int>(std::floor(x0))), iy0 = std::max(0, static_cast<int>(std::floor(y0)));
  int ix1 = std::min(image_.width - 1, static_cast<int>(std::ceil(x1)));
  int iy1 = std::min(image_.height - 1, static_cast<int>(std::ceil(y1)));
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x) {
      int hits = 0;
      // Samples lie at 0.125, 0.375, 0.625 and 0.875 both ways, so a pixel cut down the middle
      // gets 8 hits and a coverage of 0.5.
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          if (inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4)) ++hits;
      if (hits) Blend(x, y, c, hits / 16.0f);
    }
}

void Painter::FillRadialGradient(Vec2 o, float r, Color inner, Color outer) {
  o = o + origin_;
  int ix0 = std::max(0, static_cast<int>(o.x - r) - 1), iy0 = std::max(0, static_cast<int>(o.y - r) - 1);
  int ix1 = std::min(image_.width - 1, static_cast<int>(o.x + r) + 1);
  int iy1 = std::min(image_.height - 1, static_cast<int>(o.y + r) + 1);
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x) {
      float d = std::sqrt((x + 0.5f - o.x) * (x + 0.5f - o.x) + (y + 0.5f - o.y) * (y + 0.5f - o.y));
      // Pixels up to r are blended at full coverage, so the rim is hard unless outer is
      // transparent.
      if (d > r) continue;
      Blend(x, y, Lerp(inner, outer, d / r), 1);
    }
}

void Painter::FillStar(Vec2 o, float ro, float ri, int points, Color c) {
  std::vector<Vec2> pts;
  points = std::max(2, points);
  for (int k = 0; k < points * 2; ++k) {
    // Starts with a tip straight up, as y points down, then alternates notches and tips: five
    // points give ten corners 36 degrees apart. The origin is not added here because FillPolygon
    // adds it.
    float a = -0.5f * kPi + kPi * k / points;
    float r = (k % 2) ? ri : ro;
    pts.push_back({o.x + std::cos(a) * r, o.y + std::sin(a) * r});
  }
  FillPolygon(pts, c);
}

std::shared_ptr<Texture> Painter::ToTexture(std::string name, TextureFilter filter) const {
  auto t = std::make_shared<Texture>(image_.width, image_.height, TextureFormat::RGBA8, std::move(name));
  t->SetPixels(image_.rgba);
  t->filter = filter;
  return t;
}

}  // namespace engine
