// Lays a text out in a box: colour tags, paragraphs on '\n', bidirectional order
// (FriBidi), shaping per run (HarfBuzz) with font fallback, word wrap (spaces, and
// between CJK characters), alignment and best-fit shrinking. Positions are pixels
// with the box's lower left corner at the origin, y up.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"

struct hb_buffer_t;

namespace engine {

enum class HorizontalAlign : uint8_t { Left, Center, Right };
enum class VerticalAlign : uint8_t { Top, Middle, Bottom };

struct TextLayoutSettings {
  const Font* font = nullptr;
  float pixelSize = 16;
  float boxWidth = 0;   // 0: no width limit (no wrap)
  float boxHeight = 0;
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  bool wrap = true;
  float lineSpacing = 1;
  bool richText = true;
};

struct LaidGlyph {
  uint16_t face = 0;        // index into the font's faces
  uint16_t colorIndex = 0;  // as StyledText::colorOf
  uint32_t glyph = 0;
  float x = 0, y = 0;       // pen position on the baseline
  float advance = 0;
  uint32_t cluster = 0;     // index of the first character it shows, in styled.text
  uint32_t line = 0;
};

struct LaidLine {
  float baseline = 0;
  float x = 0;
  float width = 0;
  uint32_t firstGlyph = 0, glyphCount = 0;
  uint32_t firstChar = 0, endChar = 0;  // logical range shown, trailing spaces dropped
  bool rightToLeft = false;             // the paragraph's direction
};

struct TextLayout {
  StyledText styled;
  std::vector<LaidGlyph> glyphs;
  std::vector<LaidLine> lines;
  float pixelSize = 0;
  float contentWidth = 0, contentHeight = 0;
  float lineHeight = 0, ascender = 0, descender = 0;
  bool overflow = false;  // does not fit the box at this size
  bool cutWord = false;   // a line had to break inside a word (no break opportunity)
};

class TextShaper {
 public:
  TextShaper();
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  void Layout(std::string_view utf8, const TextLayoutSettings& settings, TextLayout& out);
  // Fits the text in its box: the largest whole pixel size in [minSize, maxSize] at
  // which it fits on its own lines (only its '\n' breaks); when none does and wrapping
  // is on, the largest size at which it fits wrapped without cutting a word; when
  // nothing fits, minSize (wrapped if wrapping is on), with overflow set. The layout is
  // left at the size chosen.
  void LayoutBestFit(std::string_view utf8, TextLayoutSettings settings, int minSize, int maxSize,
                     TextLayout& out);

  static TextShaper& Shared();

 private:
  struct Run {
    uint32_t start, end;
    uint8_t level;
    uint16_t face;
  };
  void LayoutStyled(const TextLayoutSettings& s, TextLayout& out);
  void LayoutParagraph(const TextLayoutSettings& s, TextLayout& out, size_t ps, size_t pe);
  void BuildLine(const TextLayoutSettings& s, TextLayout& out, size_t ls, size_t le, bool rtl);
  // Shapes [start, end) with [ctxStart, ctxEnd) as context; calls back per glyph.
  template <typename Fn>
  void Shape(const TextLayoutSettings& s, const TextLayout& out, size_t ctxStart, size_t ctxEnd, const Run& run,
             Fn&& perGlyph);

  hb_buffer_t* buffer_ = nullptr;
  std::vector<uint32_t> types_;
  std::vector<uint32_t> brackets_;
  std::vector<int8_t> levels_;
  std::vector<uint16_t> faces_;
  std::vector<float> advances_;
  std::vector<Run> runs_;
  std::vector<size_t> order_;
  std::vector<std::pair<size_t, size_t>> breaks_;
};

}  // namespace engine
