// A UI image: a sprite or a plain colour, optionally with rounded corners, and
// optionally filled part way (horizontal, vertical or radial), e.g. for timers.
#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType : uint8_t { Simple, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
// Where a fill starts: horizontal Left/Right, vertical Bottom/Top, radial from the
// bottom, right, top or left edge's middle.
enum class FillOrigin : uint8_t { Left = 0, Right = 1, Bottom = 0, Top = 1, RadialBottom = 0, RadialRight = 1,
                                  RadialTop = 2, RadialLeft = 3 };

class Image : public ComponentT<Image, Graphic> {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float cornerRadius = 0;  // canvas units
  bool preserveAspect = false;

  bool HasSprite() const { return sprite != nullptr && sprite->texture != nullptr; }
  void Populate(UiMesher& mesher, const UiPaint& paint) override;
};

// Shows a whole texture, e.g. a camera's render target for a 3D preview in a page.
class RawImage : public ComponentT<RawImage, Graphic> {
 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};
  float cornerRadius = 0;
  void Populate(UiMesher& mesher, const UiPaint& paint) override;
};

}  // namespace engine
