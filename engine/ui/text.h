// A UI text: string, font, size (canvas units), colour, alignment, line breaks on
// '\n', word wrap in its rect, optional best-fit shrinking, colour tags, and an
// optional two-colour gradient across the text. The layout is kept until something
// that affects it changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

enum class TextGradient : uint8_t { None, Vertical, Horizontal };

class Text : public ComponentT<Text, Graphic> {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  std::shared_ptr<Font> font;  // null: the standard Latin font
  float fontSize = 24;
  HorizontalAlign horizontalAlign = HorizontalAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Top;
  bool wrap = true;
  bool richText = true;
  bool bestFit = false;
  float minSize = 10, maxSize = 40;  // best-fit range, canvas units
  float lineSpacing = 1;
  TextGradient gradient = TextGradient::None;
  Color gradientStart = Color::White();  // top or left
  Color gradientEnd = Color::White();    // bottom or right

  void SetText(std::string t) { text = std::move(t); }
  // Best fit for a label whose text changes with the language: from its own size down
  // to `floor`, and wrapped (where wrap is on) only when the floor is still too wide.
  void ShrinkToFit(float floor) {
    bestFit = true;
    minSize = floor;
    maxSize = fontSize;
  }
  // Characters shown (tags not counted); kept until the text changes, so asking every
  // frame costs nothing.
  size_t CharacterCount();
  // The layout at the size last drawn (or at the reference scale before any draw).
  const TextLayout& Layout();
  // Width and height the text needs unwrapped, canvas units.
  Vec2 PreferredSize();

  void Populate(UiMesher& mesher, const UiPaint& paint) override;

 private:
  struct Quad {
    float x0, y0, x1, y1;  // pixels from the box's lower left
    float u0, v0, u1, v1;
    uint16_t colorIndex;
  };
  const Font& UsedFont();
  void Refresh(float boxWidthPx, float boxHeightPx, float pixelsPerUnit);

  TextLayout layout_;
  std::vector<Quad> quads_;
  // What the kept layout was made from.
  std::string laidText_;
  const Font* laidFont_ = nullptr;
  float laidBox_[2] = {-1, -1};
  float laidPpu_ = -1;
  float laidSize_ = -1, laidMin_ = -1, laidMax_ = -1, laidSpacing_ = -1;
  uint8_t laidFlags_ = 0xFF;
  uint32_t laidAtlas_ = 0;
  std::string countedText_;
  size_t count_ = 0;
  bool counted_ = false;
  Rect lastRect_{0, 0, 0, 0};
  float lastPpu_ = 1;
};

}  // namespace engine
