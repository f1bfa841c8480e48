// Draws vector shapes into an RGBA image with anti-aliased edges, for the sprites
// and icons the game makes in code (no art files). Pixel coordinates with the origin
// at the top left, y down, as in the image.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/geometry.h"
#include "engine/render/image_io.h"
#include "engine/render/texture.h"

namespace engine {

class Painter {
 public:
  Painter(int width, int height);

  int Width() const { return image_.width; }
  int Height() const { return image_.height; }
  const RgbaImage& GetImage() const { return image_; }

  void Clear(Color c);
  // Moves what is drawn next (e.g. to lay several icons out on one sheet).
  void SetOrigin(Vec2 origin) { origin_ = origin; }
  void FillCircle(Vec2 centre, float radius, Color c);
  void FillRing(Vec2 centre, float innerRadius, float outerRadius, Color c);
  // rect.y is the top edge here.
  void FillRoundedRect(Rect rect, float radius, Color c);
  void FillPolygon(const std::vector<Vec2>& points, Color c);
  void StrokeLine(Vec2 a, Vec2 b, float width, Color c);
  // Colour fading from `inner` at the centre to `outer` at the radius.
  void FillRadialGradient(Vec2 centre, float radius, Color inner, Color outer);
  // A star with `points` tips, e.g. for sparkles.
  void FillStar(Vec2 centre, float outerRadius, float innerRadius, int points, Color c);

  std::shared_ptr<Texture> ToTexture(std::string name, TextureFilter filter = TextureFilter::Linear) const;

 private:
  // Blends colour c with coverage 0..1 over the pixel (straight alpha).
  void Blend(int x, int y, Color c, float coverage);
  template <typename Sdf>
  void FillSdf(float x0, float y0, float x1, float y1, Color c, Sdf sdf);
  RgbaImage image_;
  Vec2 origin_;
};

}  // namespace engine
