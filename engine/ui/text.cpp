// Text drawing: layout in screen pixels (so glyphs are drawn at the size they show),
// quads from the shared glyph atlas, colours from tags and the gradient.
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/system_fonts.h"

namespace engine {

// Turns a string into textured quads in two cached stages: Refresh has the shared TextShaper lay
// the text out, then looks each glyph up in the shared atlas. A change to the text, box, scale or
// settings redoes both stages, while a new atlas generation redoes only the quads. Populate
// records the rect and scale, refreshes, then colours the quads and sends them to the mesher;
// Layout reuses that record to answer between draws. Layout and quads are in pixels from the box's
// lower left corner and are converted to canvas units only in Populate.
const Font& Text::UsedFont() {
  if (!font) font = StandardFont(FontScript::Latin);
  return *font;
}

size_t Text::CharacterCount() {
  if (counted_ && countedText_ == text) return count_;
  StyledText st;
  ParseRichText(text, richText, st);
  countedText_ = text;
  count_ = st.text.size();
  counted_ = true;
  return count_;
}

void Text::Refresh(float bw, float bh, float ppu) {
  const Font& f = UsedFont();
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  // Two bits for each alignment and one for each switch, so bit 7 stays clear. The initial 0xFF of
  // laidFlags_ thus matches no settings, and the first call lays out.
  const uint8_t flags =
      static_cast<uint8_t>(static_cast<int>(horizontalAlign) | (static_cast<int>(verticalAlign) << 2) | (wrap << 4) |
                           (richText << 5) | (bestFit << 6));
  const bool same = laidText_ == text && laidFont_ == &f && laidBox_[0] == bw && laidBox_[1] == bh &&
                    laidPpu_ == ppu && laidSize_ == fontSize && laidMin_ == minSize && laidMax_ == maxSize &&
                    laidSpacing_ == lineSpacing && laidFlags_ == flags;
  if (same && laidAtlas_ == atlas.Generation()) return;
  if (!same) {
    TextLayoutSettings s;
    s.font = &f;
    // Whole pixel sizes only: 24 units at 1.5 pixels per unit give 36.
    s.pixelSize = std::max(1.0f, std::round(fontSize * ppu));
    s.boxWidth = bw;
    s.boxHeight = bh;
    s.horizontal = horizontalAlign;
    s.vertical = verticalAlign;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    TextShaper& shaper = TextShaper::Shared();
    if (bestFit)
      shaper.LayoutBestFit(text, s, static_cast<int>(std::round(minSize * ppu)),
                           static_cast<int>(std::round(maxSize * ppu)), layout_);
    else
      shaper.Layout(text, s, layout_);
    laidText_ = text;
    laidFont_ = &f;
    laidBox_[0] = bw;
    laidBox_[1] = bh;
    laidPpu_ = ppu;
    laidSize_ = fontSize;
    laidMin_ = minSize;
    laidMax_ = maxSize;
    laidSpacing_ = lineSpacing;
    laidFlags_ = flags;
  }
  // Quads: looking glyphs up may restart the atlas, which invalidates earlier ones.
  const int px = static_cast<int>(std::round(layout_.pixelSize));
  for (int attempt = 0; attempt < 2; ++attempt) {
    const uint32_t gen = atlas.Generation();
    quads_.clear();
    for (const LaidGlyph& g : layout_.glyphs) {
      const AtlasGlyph* a = atlas.Get(*f.Faces()[g.face], g.glyph, px);
      // A glyph without an atlas entry draws nothing; the others keep their places, as the layout
      // already holds them.
      if (!a) continue;
      // y runs upwards, so y1 is the top edge: a baseline at 10 with top 8 and height 11 gives a
      // quad from 7 to 18.
      float x0 = std::round(g.x) + a->left, y1 = std::round(g.y) + a->top;
      quads_.push_back({x0, y1 - a->height, x0 + a->width, y1, a->u0, a->v0, a->u1, a->v1, g.colorIndex});
    }
    if (atlas.Generation() == gen) break;
  }
  laidAtlas_ = atlas.Generation();
}

const TextLayout& Text::Layout() {
  // Before any draw the box is zero wide, which the shaper takes as no limit on the line width.
  float ppu = lastPpu_ > 0 ? lastPpu_ : 1;
  Refresh(lastRect_.width * ppu, lastRect_.height * ppu, ppu);
  return layout_;
}

// Lays out into a local probe at one pixel per canvas unit, so the kept layout and quads stay as
// they are.
Vec2 Text::PreferredSize() {
  TextLayoutSettings s;
  s.font = &UsedFont();
  s.pixelSize = fontSize;
  s.wrap = false;
  s.lineSpacing = lineSpacing;
  s.richText = richText;
  TextLayout probe;
  TextShaper::Shared().Layout(text, s, probe);
  return {probe.contentWidth, probe.lines.empty() ? 0 : probe.contentHeight};
}

void Text::Populate(UiMesher& mesher, const UiPaint& p) {
  // Recorded before the early returns, so that Layout knows the box even when nothing is drawn.
  lastRect_ = p.rect;
  lastPpu_ = p.pixelsPerUnit;
  if (text.empty()) return;
  const float ppu = p.pixelsPerUnit;
  Refresh(p.rect.width * ppu, p.rect.height * ppu, ppu);
  if (quads_.empty()) return;
  const Color base = FinalColor();
  if (base.a <= 0) return;

  // Snap the box corner to whole pixels so glyphs land on the pixel grid.
  Vec2 origin = p.toScreen.Apply({p.rect.x, p.rect.y});
  // Added to each vertex alike: a corner at 10.3 shifts the whole text by -0.3.
  Vec2 snap{std::round(origin.x) - origin.x, std::round(origin.y) - origin.y};
  float gx0 = 1e30f, gx1 = -1e30f, gy0 = 1e30f, gy1 = -1e30f;
  if (gradient != TextGradient::None)
    for (const Quad& q : quads_) {
      // The gradient spans the glyphs actually drawn, not the box, so a short text still shows
      // both end colours.
      gx0 = std::min(gx0, q.x0), gx1 = std::max(gx1, q.x1);
      gy0 = std::min(gy0, q.y0), gy1 = std::max(gy1, q.y1);
    }
  auto gradientAt = [&](float x, float y) {
    if (gradient == TextGradient::None) return Color::White();
    float t = gradient == TextGradient::Vertical ? (gy1 - y) / std::max(1.0f, gy1 - gy0)
                                                 : (x - gx0) / std::max(1.0f, gx1 - gx0);
    return Lerp(gradientStart, gradientEnd, Clamp01(t));
  };
  const auto& palette = layout_.styled.palette;
  for (const Quad& q : quads_) {
    Color c = base;
    // Index 0 means no tag, so palette entries count from 1. A tag replaces the text's own colour
    // but keeps the tint and the base alpha, so tagged words fade with the rest.
    if (q.colorIndex > 0 && q.colorIndex <= palette.size()) {
      const Color& tag = palette[q.colorIndex - 1];
      Color tint = Tint();
      c = {tag.r * tint.r, tag.g * tint.g, tag.b * tint.b, tag.a * base.a};
    }
    const float xs[4] = {q.x0, q.x1, q.x1, q.x0};
    // Corners run lower left, lower right, upper right, upper left; the lower ones take v1 and the
    // upper ones v0.
    const float ys[4] = {q.y0, q.y0, q.y1, q.y1};
    const float us[4] = {q.u0, q.u1, q.u1, q.u0};
    const float vs[4] = {q.v1, q.v1, q.v0, q.v0};
    UiVertex v[4];
    for (int k = 0; k < 4; ++k) {
      Color g = gradientAt(xs[k], ys[k]);
      Color vc{c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a};
      Vec2 local{p.rect.x + xs[k] / ppu, p.rect.y + ys[k] / ppu};
      Vec2 s = p.toScreen.Apply(local);
      v[k] = UiVertex{s.x + snap.x, s.y + snap.y, us[k], vs[k], PackColor(vc), 0, 0, 0, 0, 0, 1};
    }
    mesher.Polygon(nullptr, v, 4);
  }
}

}  // namespace engine
