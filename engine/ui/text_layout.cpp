// Text layout: bidi levels per paragraph, measuring, line breaking, then each line
// shaped again on its own (so Arabic joins and kerning are right at the line ends)
// and its runs put in visual order.
#include "engine/ui/text_layout.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Turns a string into placed glyphs. Rich text is parsed into plain characters and colours,
// LayoutStyled splits these at newlines, LayoutParagraph finds levels, faces and breaks, and
// BuildLine shapes each line and appends it to the result. Lines are built relative to their own
// start and baseline; LayoutStyled moves them into the box once their number and widths are known.
// The per-character arrays are indexed by position in the whole text and must be sized before the
// first paragraph. They, the run list and the HarfBuzz buffer are scratch space reused by each
// call.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }

// Next to a character in these ranges a line may break without a space; CanBreakBefore asks this
// of both neighbours.
bool IsCjk(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0xF900 && c <= 0xFAFF);
}

// Characters a line may not start with, or end with (closing and opening marks).
bool NoBreakBefore(char32_t c) {
  static const char32_t kList[] = U"、。，．！？）」』】〉》〕ー…・：；!?),.:;%";
  // The array includes the string's closing zero; the test for k keeps a zero character from
  // matching it.
  for (char32_t k : kList)
    if (k && k == c) return true;
  return false;
}
bool NoBreakAfter(char32_t c) {
  static const char32_t kList[] = U"「『（【〈《〔(";
  for (char32_t k : kList)
    if (k && k == c) return true;
  return false;
}

// Needs i of at least 1, as it reads the character before. A break is refused before a space, so
// spaces stay at the end of the line they follow, where BuildLine trims them.
bool CanBreakBefore(const std::u32string& t, size_t i) {
  char32_t prev = t[i - 1], c = t[i];
  if (IsSpace(c)) return false;
  if (IsSpace(prev)) return true;
  if (NoBreakBefore(c) || NoBreakAfter(prev)) return false;
  return IsCjk(c) || IsCjk(prev);
}
}  // namespace

TextShaper::TextShaper() : buffer_(hb_buffer_create()) {}
TextShaper::~TextShaper() { hb_buffer_destroy(buffer_); }

// One instance with shared scratch arrays, so a layout must finish before the next one starts.
TextShaper& TextShaper::Shared() {
  static TextShaper shaper;
  return shaper;
}

void TextShaper::Layout(std::string_view utf8, const TextLayoutSettings& s, TextLayout& out) {
  ParseRichText(utf8, s.richText, out.styled);
  LayoutStyled(s, out);
}

void TextShaper::LayoutBestFit(std::string_view utf8, TextLayoutSettings s, int minSize, int maxSize,
                               TextLayout& out) {
  ParseRichText(utf8, s.richText, out.styled);
  minSize = std::max(1, minSize);
  maxSize = std::max(minSize, maxSize);
  // Each trial is a full layout into out. A cut word counts as a misfit although its pieces fit
  // the width; otherwise large sizes would pass by chopping words.
  auto fitsAt = [&](int size) {
    s.pixelSize = static_cast<float>(size);
    LayoutStyled(s, out);
    return !out.overflow && !out.cutWord;
  };
  // Largest fitting size by halving; sizes that fit are remembered, so the answer fits
  // even where fitting is not quite monotonic in the size (line breaks can shift).
  auto largestFit = [&](int& best) {
    if (fitsAt(maxSize)) {
      best = maxSize;
      return true;
    }
    // With sizes 10 to 40 and everything up to 22 fitting, 40 fails, then 24 fails, 16, 20 and 22
    // fit and 23 fails, which leaves 22.
    int lo = minSize, hi = maxSize - 1;
    bool found = false;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      if (fitsAt(mid)) {
        best = mid;
        found = true;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    return found;
  };
  // Shrinking keeps a label on its own lines, which reads better than breaking it; it
  // wraps only when even the smallest size allowed is too wide.
  const bool wrap = s.wrap;
  int best = minSize;
  s.wrap = false;
  bool found = largestFit(best);
  if (!found && wrap) {
    s.wrap = true;
    found = largestFit(best);
  }
  // Nothing fitted, so best is still minSize; the text is laid out at that size with the caller's
  // own wrap setting.
  if (!found) s.wrap = wrap;
  s.pixelSize = static_cast<float>(best);
  // out holds the last size tried, which need not be the best one, so the chosen size is laid out
  // once more.
  LayoutStyled(s, out);
}

// Shapes one run and hands over its glyphs in pixels. The buffer gets the whole context but only
// the run as the item, so letters at the run's edges can join with neighbours beyond it. Clusters
// count from ctxStart, and adding it gives positions in the full text.
template <typename Fn>
void TextShaper::Shape(const TextLayoutSettings& s, const TextLayout& out, size_t ctxStart, size_t ctxEnd,
                       const Run& run, Fn&& perGlyph) {
  const FontFace& face = *s.font->Faces()[run.face];
  const std::u32string& t = out.styled.text;
  hb_buffer_clear_contents(buffer_);
  hb_buffer_add_utf32(buffer_, reinterpret_cast<const uint32_t*>(t.data() + ctxStart),
                      static_cast<int>(ctxEnd - ctxStart), static_cast<unsigned>(run.start - ctxStart),
                      static_cast<int>(run.end - run.start));
  // Odd levels read right to left. HarfBuzz returns such glyphs already in left-to-right drawing
  // order, so callers just move the pen rightwards.
  hb_buffer_set_direction(buffer_, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  // Fills in only what is unset, namely script and language; the direction set above stays, so
  // this call has to come after it.
  hb_buffer_guess_segment_properties(buffer_);
  hb_shape(face.Shaper(), buffer_, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
  const float scale = s.pixelSize / face.UnitsPerEm();
  for (unsigned g = 0; g < count; ++g)
    perGlyph(info[g].codepoint, ctxStart + info[g].cluster, pos[g].x_advance * scale, pos[g].x_offset * scale,
             pos[g].y_offset * scale);
}

void TextShaper::LayoutStyled(const TextLayoutSettings& s, TextLayout& out) {
  out.glyphs.clear();
  out.lines.clear();
  out.pixelSize = s.pixelSize;
  out.contentWidth = out.contentHeight = 0;
  out.overflow = false;
  out.cutWord = false;
  if (!s.font) return;
  const FontFace& primary = s.font->Primary();
  out.ascender = primary.Ascender() * s.pixelSize;
  out.descender = primary.Descender() * s.pixelSize;
  out.lineHeight = primary.LineHeight() * s.pixelSize * s.lineSpacing;
  const std::u32string& t = out.styled.text;
  const size_t n = t.size();
  if (n == 0) return;
  // Cleared for each layout: measuring adds to the advances, and they stay zero when there is no
  // wrapping.
  types_.assign(n, 0);
  brackets_.assign(n, 0);
  levels_.assign(n, 0);
  faces_.assign(n, 0);
  advances_.assign(n, 0);

  size_t ps = 0;
  while (true) {
    size_t pe = t.find(U'\n', ps);
    if (pe == std::u32string::npos) pe = n;
    LayoutParagraph(s, out, ps, pe);
    // Tested after the paragraph, so a text ending in a newline gets an empty last line: for "a\n"
    // the second round starts at 2, the end of the text.
    if (pe >= n) break;
    ps = pe + 1;
  }

  // Vertical placement of the block, then each line's horizontal alignment.
  const size_t lines = out.lines.size();
  // The descender is negative below the baseline. Three lines with line height 30, ascender 20 and
  // descender -5 take 60 + 25 = 85; placed at the bottom, the first baseline is at 65 and the last
  // at 5, just clear of the edge.
  out.contentHeight = (lines - 1) * out.lineHeight + (out.ascender - out.descender);
  float y0 = 0;
  switch (s.vertical) {
    case VerticalAlign::Top: y0 = s.boxHeight - out.ascender; break;
    case VerticalAlign::Middle: y0 = (s.boxHeight + out.contentHeight) * 0.5f - out.ascender; break;
    case VerticalAlign::Bottom: y0 = out.contentHeight - out.ascender; break;
  }
  for (size_t k = 0; k < lines; ++k) {
    LaidLine& line = out.lines[k];
    line.baseline = std::round(y0 - static_cast<float>(k) * out.lineHeight);
    // Negative when the line is wider than the box; a centred line then sticks out on both sides.
    float room = s.boxWidth - line.width;
    line.x = s.horizontal == HorizontalAlign::Left     ? 0
             : s.horizontal == HorizontalAlign::Center ? std::round(room * 0.5f)
                                                      : std::round(room);
    for (uint32_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
      out.glyphs[g].x += line.x;
      out.glyphs[g].y += line.baseline;
      out.glyphs[g].line = static_cast<uint32_t>(k);
    }
    out.contentWidth = std::max(out.contentWidth, line.width);
  }
  // Half a pixel of slack absorbs rounding. A box width of zero means no limit, but the height is
  // checked regardless.
  out.overflow = out.contentHeight > s.boxHeight + 0.5f || (s.boxWidth > 0 && out.contentWidth > s.boxWidth + 0.5f);
}

void TextShaper::LayoutParagraph(const TextLayoutSettings& s, TextLayout& out, size_t ps, size_t pe) {
  const std::u32string& t = out.styled.text;
  const size_t len = pe - ps;
  // An empty paragraph still adds a line without glyphs, so blank lines take up height.
  if (len == 0) {
    LaidLine line;
    line.firstGlyph = static_cast<uint32_t>(out.glyphs.size());
    line.firstChar = line.endChar = static_cast<uint32_t>(ps);
    out.lines.push_back(line);
    return;
  }
  const FriBidiChar* str = reinterpret_cast<const FriBidiChar*>(t.data() + ps);
  FriBidiCharType* types = reinterpret_cast<FriBidiCharType*>(types_.data() + ps);
  FriBidiBracketType* brackets = reinterpret_cast<FriBidiBracketType*>(brackets_.data() + ps);
  FriBidiLevel* levels = reinterpret_cast<FriBidiLevel*>(levels_.data() + ps);
  fribidi_get_bidi_types(str, static_cast<FriBidiStrIndex>(len), types);
  fribidi_get_bracket_types(str, static_cast<FriBidiStrIndex>(len), types, brackets);
  // Lets FriBidi find the paragraph's direction from its text and write it back into base.
  FriBidiParType base = FRIBIDI_PAR_ON;
  // Zero means failure; level 0 throughout then treats the paragraph as plain left to right.
  if (!fribidi_get_par_embedding_levels_ex(types, brackets, static_cast<FriBidiStrIndex>(len), &base, levels))
    std::fill(levels, levels + len, 0);
  const bool rtl = FRIBIDI_IS_RTL(base);

  size_t prev = 0;
  for (size_t i = ps; i < pe; ++i) {
    // FaceFor is given the previous character's face; the first character has none, so it gets an
    // index past the last face.
    prev = s.font->FaceFor(t[i], i == ps ? s.font->Faces().size() : prev);
    faces_[i] = static_cast<uint16_t>(prev);
  }

  // Measure in logical order: each character's advance, for the line breaker.
  auto runsOf = [&](size_t a, size_t b) {
    runs_.clear();
    for (size_t i = a; i < b; ++i) {
      if (runs_.empty() || static_cast<int>(levels_[i]) != runs_.back().level || faces_[i] != runs_.back().face)
        runs_.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1), static_cast<uint8_t>(levels_[i]),
                         faces_[i]});
      else
        runs_.back().end = static_cast<uint32_t>(i + 1);
    }
  };
  if (s.wrap && s.boxWidth > 0) {
    runsOf(ps, pe);
    // The advance goes to the first character of a cluster, so the other letters of a ligature
    // keep zero.
    for (const Run& r : runs_)
      Shape(s, out, ps, pe, r, [&](uint32_t, size_t cluster, float adv, float, float) { advances_[cluster] += adv; });
  }

  breaks_.clear();
  size_t ls = ps;
  float x = 0;
  size_t lastBreak = 0;
  bool haveBreak = false;
  for (size_t i = ps; i < pe; ++i) {
    if (i > ls && CanBreakBefore(t, i)) {
      lastBreak = i;
      haveBreak = true;
    }
    const float a = advances_[i];
    // Five guards: i > ls leaves at least one character on a line, however narrow the box; a > 0
    // avoids breaking at a character inside a cluster; spaces may hang over the edge. With a box
    // of 50 and 10 per character, "abc defg" overflows at e and breaks before d.
    if (s.wrap && s.boxWidth > 0 && i > ls && a > 0 && !IsSpace(t[i]) && x + a > s.boxWidth + 0.01f) {
      const bool atBreak = haveBreak && lastBreak > ls;
      // Without an allowed break on this line the word is cut right here, and cutWord tells best
      // fit about it.
      size_t brk = atBreak ? lastBreak : i;
      if (!atBreak) out.cutWord = true;
      breaks_.emplace_back(ls, brk);
      ls = brk;
      while (ls < i && IsSpace(t[ls])) ++ls;
      x = 0;
      haveBreak = false;
      // The characters from the new start up to i move to the next line, so their width and break
      // points are counted afresh; in the example above x restarts at 20 for "de".
      for (size_t k = ls; k <= i; ++k) {
        if (k > ls && CanBreakBefore(t, k)) {
          lastBreak = k;
          haveBreak = true;
        }
        x += advances_[k];
      }
      continue;
    }
    x += a;
  }
  breaks_.emplace_back(ls, pe);
  // BuildLine reuses runs_, so walk a copy of the breaks.
  const std::vector<std::pair<size_t, size_t>> lines = breaks_;
  for (auto [a, b] : lines) BuildLine(s, out, a, b, rtl);
}

void TextShaper::BuildLine(const TextLayoutSettings& s, TextLayout& out, size_t ls, size_t le, bool rtl) {
  const std::u32string& t = out.styled.text;
  // Trailing spaces are dropped before shaping, so they affect neither the width nor the
  // alignment. A line of spaces alone ends up without glyphs but is still added.
  size_t e = le;
  while (e > ls && IsSpace(t[e - 1])) --e;
  LaidLine line;
  line.firstGlyph = static_cast<uint32_t>(out.glyphs.size());
  line.firstChar = static_cast<uint32_t>(ls);
  line.endChar = static_cast<uint32_t>(e);
  line.rightToLeft = rtl;

  runs_.clear();
  for (size_t i = ls; i < e; ++i) {
    if (runs_.empty() || static_cast<int>(levels_[i]) != runs_.back().level || faces_[i] != runs_.back().face)
      runs_.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1), static_cast<uint8_t>(levels_[i]),
                       faces_[i]});
    else
      runs_.back().end = static_cast<uint32_t>(i + 1);
  }
  // Visual order of runs (rule L2): from the highest level down to the lowest odd
  // one, reverse every stretch of runs at that level or above.
  order_.resize(runs_.size());
  for (size_t k = 0; k < runs_.size(); ++k) order_[k] = k;
  // With no odd level minOdd stays at 127 and the loop below doesn't run, leaving the runs in
  // logical order.
  int maxLevel = 0, minOdd = 127;
  for (const Run& r : runs_) {
    maxLevel = std::max(maxLevel, static_cast<int>(r.level));
    if (r.level & 1) minOdd = std::min(minOdd, static_cast<int>(r.level));
  }
  // For runs at levels 1, 2, 1, such as a Latin word inside Arabic, level 2 reverses the middle
  // run alone and level 1 reverses all three, giving the order 2, 1, 0.
  for (int lvl = maxLevel; lvl >= minOdd && lvl > 0; --lvl) {
    size_t k = 0;
    while (k < order_.size()) {
      if (runs_[order_[k]].level < lvl) {
        ++k;
        continue;
      }
      size_t j = k;
      while (j < order_.size() && runs_[order_[j]].level >= lvl) ++j;
      std::reverse(order_.begin() + static_cast<std::ptrdiff_t>(k), order_.begin() + static_cast<std::ptrdiff_t>(j));
      k = j;
    }
  }
  float pen = 0;
  for (size_t k : order_) {
    const Run& r = runs_[k];
    // The context is this line only, so its letters don't join with those on neighbouring lines.
    // The advances can therefore differ from the ones the breaker measured.
    Shape(s, out, ls, e, r, [&](uint32_t glyph, size_t cluster, float adv, float dx, float dy) {
      LaidGlyph g;
      g.face = r.face;
      // Characters without a colour entry get 0, the text's base colour.
      g.colorIndex = cluster < out.styled.colorOf.size() ? out.styled.colorOf[cluster] : 0;
      g.glyph = glyph;
      // The offset shifts this glyph alone; the pen moves by the advance, so an offset mark
      // doesn't push the following glyphs.
      g.x = pen + dx;
      g.y = dy;
      g.advance = adv;
      g.cluster = static_cast<uint32_t>(cluster);
      out.glyphs.push_back(g);
      pen += adv;
    });
  }
  // Taken from the final shaping, as this is the width that alignment and the overflow test work
  // with.
  line.width = pen;
  line.glyphCount = static_cast<uint32_t>(out.glyphs.size()) - line.firstGlyph;
  out.lines.push_back(line);
}

}  // namespace engine
