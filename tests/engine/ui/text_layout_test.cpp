// Text layout in every script the game shows: right-to-left Arabic with digits,
// font fallback, wrapping at spaces and between CJK characters, alignment, best fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/samples/showcase.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/system_fonts.h"
#include "engine/ui/text_layout.h"

namespace {

using namespace engine;

// Lays out text with the standard fonts and checks how glyphs, lines and box relate, mostly
// without fixed coordinates. Lay passes its arguments to the shaper, which writes into the one
// shared layout, so a test copies what it needs before laying out again. A glyph's cluster is an
// index into layout.styled.text, the decoded text without its tags, and ForChar looks glyphs up by
// it. Best-fit tests let LayoutBestFit choose a size, then lay out one size larger to show that it
// no longer fits. The atlas tests draw glyphs by face, glyph index and size.
class TextLayoutTest : public ::testing::Test {
 protected:
  TextShaper shaper;
  TextLayout layout;
  std::shared_ptr<Font> latin = StandardFont(FontScript::Latin);
  std::shared_ptr<Font> arabic = StandardFont(FontScript::Arabic);

  // A width of 0 sets no limit, so lines then end only at line breaks in the text.
  void Lay(const std::string& text, const Font& font, float size = 20, float w = 0, float h = 100,
           HorizontalAlign ha = HorizontalAlign::Left, bool wrap = true) {
    TextLayoutSettings s;
    s.font = &font;
    s.pixelSize = size;
    s.boxWidth = w;
    s.boxHeight = h;
    s.horizontal = ha;
    s.wrap = wrap;
    shaper.Layout(text, s, layout);
  }
  // Returns the first match in glyph order, or null when no glyph carries that index. The pointer
  // goes into layout.glyphs, so it must not be used after the next Lay.
  const LaidGlyph* ForChar(uint32_t cluster) const {
    for (const LaidGlyph& g : layout.glyphs)
      if (g.cluster == cluster) return &g;
    return nullptr;
  }
};

TEST_F(TextLayoutTest, ArabicRunsRightToLeft) {
  Lay("انقر للعب", *arabic);
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_TRUE(layout.lines[0].rightToLeft);
  const LaidGlyph* first = ForChar(0);
  ASSERT_NE(first, nullptr);
  // The first character read is the right-most glyph.
  for (const LaidGlyph& g : layout.glyphs) EXPECT_LE(g.x, first->x) << "cluster " << g.cluster;
  const LaidGlyph* last = ForChar(static_cast<uint32_t>(layout.styled.text.size() - 1));
  ASSERT_NE(last, nullptr);
  // The loop above would also pass if the glyphs shared one x; the strict comparison rules that
  // out.
  EXPECT_LT(last->x, first->x);
}

TEST_F(TextLayoutTest, ArabicLettersJoin) {
  // Joined letters take their connected forms: "نقر" inside a word differs from the
  // same letters set apart.
  Lay("نقر", *arabic);
  std::vector<uint32_t> joined;
  for (const LaidGlyph& g : layout.glyphs) joined.push_back(g.glyph);
  Lay("ن ق ر", *arabic);
  std::vector<uint32_t> apart;
  for (const LaidGlyph& g : layout.glyphs)
    if (layout.styled.text[g.cluster] != U' ') apart.push_back(g.glyph);
  ASSERT_EQ(joined.size(), 3u);
  ASSERT_EQ(apart.size(), 3u);
  // Sorted so that the comparison is about which glyphs were chosen, not the order in which they
  // are stored.
  std::sort(joined.begin(), joined.end());
  std::sort(apart.begin(), apart.end());
  EXPECT_NE(joined, apart);
}

TEST_F(TextLayoutTest, DigitsInArabicReadLeftToRightAndSitBeforeTheWordOnTheLeft) {
  Lay("عدد 123", *arabic);
  ASSERT_EQ(layout.lines.size(), 1u);
  const std::u32string& t = layout.styled.text;
  // Searched in the decoded text because clusters count characters, not UTF-8 bytes: three letters
  // and a space put the 1 at index 4.
  const size_t one = t.find(U'1');
  const LaidGlyph* d1 = ForChar(static_cast<uint32_t>(one));
  const LaidGlyph* d2 = ForChar(static_cast<uint32_t>(one + 1));
  const LaidGlyph* d3 = ForChar(static_cast<uint32_t>(one + 2));
  const LaidGlyph* word = ForChar(0);
  ASSERT_TRUE(d1 && d2 && d3 && word);
  EXPECT_LT(d1->x, d2->x);
  EXPECT_LT(d2->x, d3->x);
  EXPECT_LT(d3->x, word->x);  // the number is read after the word, so it is on its left
  // Glyph 0 is the font's missing-glyph shape, so this shows that the digit was really found in a
  // face.
  EXPECT_NE(d1->glyph, 0u);
}

TEST_F(TextLayoutTest, LatinTextFallsBackToOtherScriptsFaces) {
  Lay("Go انقر 点击", *latin);
  for (const LaidGlyph& g : layout.glyphs) EXPECT_NE(g.glyph, 0u) << "cluster " << g.cluster << " has no glyph";
  EXPECT_EQ(ForChar(0)->face, 0);      // Latin
  // "Go " takes indices 0 to 2, so 3 is the first Arabic letter. face is an index into the font's
  // list of faces, with 0 the primary one.
  EXPECT_NE(ForChar(3)->face, 0);      // Arabic face
  const size_t cjk = layout.styled.text.find(U'点');
  EXPECT_NE(ForChar(static_cast<uint32_t>(cjk))->face, 0);
}

TEST(StandardFontsTest, EveryRowOfTheShowcaseHasItsGlyphs) {
  TextShaper shaper;
  TextLayout layout;
  for (const auto& row : engine::samples::kShowcaseRows) {
    FontScript script = row.code == "SA"   ? FontScript::Arabic
                        : row.code == "JP" ? FontScript::Japanese
                        : row.code == "KR" ? FontScript::Korean
                        : row.code == "CN" ? FontScript::ChineseSimplified
                                           : FontScript::Latin;
    // Both weights are checked because bold comes from a different file and could lack glyphs that
    // regular has.
    for (FontWeight w : {FontWeight::Regular, FontWeight::Bold}) {
      auto font = StandardFont(script, w);
      TextLayoutSettings s;
      s.font = font.get();
      s.pixelSize = 24;
      shaper.Layout(std::string(row.text), s, layout);
      ASSERT_FALSE(layout.glyphs.empty()) << row.code;
      for (const LaidGlyph& g : layout.glyphs) EXPECT_NE(g.glyph, 0u) << row.code << " cluster " << g.cluster;
      // Each face draws something for its glyphs (spaces aside).
      GlyphAtlas atlas(256, 512);
      int inked = 0;
      // A glyph index means something only within the face that supplied it, so each glyph is
      // drawn from Faces()[g.face]. The atlas returns null for a glyph without ink, which is why
      // the count needs only one hit.
      for (const LaidGlyph& g : layout.glyphs)
        if (atlas.Get(*font->Faces()[g.face], g.glyph, 24)) ++inked;
      EXPECT_GT(inked, 0) << row.code;
    }
  }
}

// The face index picks one face inside a font collection file. It matters because the three
// languages share code points but draw many of them differently.
TEST(StandardFontsTest, CjkLanguagesGetTheirOwnFace) {
  EXPECT_EQ(StandardFont(FontScript::Japanese)->Primary().FaceIndex(), 0);
  EXPECT_EQ(StandardFont(FontScript::Korean)->Primary().FaceIndex(), 1);
  EXPECT_EQ(StandardFont(FontScript::ChineseSimplified)->Primary().FaceIndex(), 2);
  EXPECT_NE(StandardFont(FontScript::Latin, FontWeight::Bold)->Primary().Path(),
            StandardFont(FontScript::Latin)->Primary().Path());
}

TEST(StandardFontsTest, AMissingFontNamesItsPackage) {
  try {
    FindFontFile("NoSuchFont-Regular.ttf", "fonts-noto-core");
    // FAIL records the failure and returns without throwing, so the handler below does not catch
    // it.
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("fonts-noto-core"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("NoSuchFont-Regular.ttf"), std::string::npos);
  }
}

TEST_F(TextLayoutTest, LineBreaksStartNewLines) {
  Lay("Double tap to\nuse HOVERBOARD", *latin, 20, 0, 200);
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_LT(layout.lines[1].baseline, layout.lines[0].baseline);
  // Baselines fall from line to line because y points up, and the step is one line height, give or
  // take rounding.
  EXPECT_NEAR(layout.lines[0].baseline - layout.lines[1].baseline, layout.lineHeight, 1.0f);
  Lay("a\n\nb", *latin, 20, 0, 200);
  // The empty line between two breaks counts as a line of its own.
  EXPECT_EQ(layout.lines.size(), 3u);
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
  const std::string text = "While running, you will see different items on your way.";
  Lay(text, *latin, 20, 160, 400);
  ASSERT_GT(layout.lines.size(), 2u);
  for (const LaidLine& l : layout.lines) {
    EXPECT_LE(l.width, 160.5f);
    // Lines break between words: never inside one.
    if (l.endChar < layout.styled.text.size()) {
      // endChar is the space the line broke at. The last line ends at the text's length, where
      // there is no character to look at.
      EXPECT_EQ(layout.styled.text[l.endChar], U' ');
    }
  }
  Lay(text, *latin, 20, 160, 400, HorizontalAlign::Left, false);
  EXPECT_EQ(layout.lines.size(), 1u);
  // Without wrapping the text stays on one line wider than the box, and the layout has to report
  // it.
  EXPECT_TRUE(layout.overflow);
}

TEST_F(TextLayoutTest, CjkWrapsBetweenCharacters) {
  auto cjk = StandardFont(FontScript::ChineseSimplified);
  Lay("点击播放点击播放点击播放", *cjk, 20, 70, 400);
  // The characters are about as wide as the pixel size, so three of 20 fit into 70 and the twelve
  // need about four lines.
  ASSERT_GE(layout.lines.size(), 3u);
  for (const LaidLine& l : layout.lines) EXPECT_LE(l.width, 70.5f);
}

// Layout cuts a word that has no space to break at. LayoutBestFit treats the same cut as not
// fitting, which is why its tests look at cutWord too.
TEST_F(TextLayoutTest, AWordLongerThanTheBoxIsCut) {
  Lay("Supercalifragilistic", *latin, 20, 60, 400);
  EXPECT_GT(layout.lines.size(), 1u);
  for (const LaidLine& l : layout.lines) EXPECT_LE(l.width, 60.5f);
}

TEST_F(TextLayoutTest, AlignmentPlacesEachLine) {
  for (HorizontalAlign a : {HorizontalAlign::Left, HorizontalAlign::Center, HorizontalAlign::Right}) {
    Lay("Tap to play", *latin, 20, 300, 100, a);
    const LaidLine& l = layout.lines[0];
    float expected = a == HorizontalAlign::Left     ? 0
                     : a == HorizontalAlign::Center ? (300 - l.width) / 2
                                                    : 300 - l.width;
    EXPECT_NEAR(l.x, expected, 1.0f);
  }
  TextLayoutSettings s;
  s.font = latin.get();
  s.pixelSize = 20;
  s.boxHeight = 100;
  for (VerticalAlign v : {VerticalAlign::Top, VerticalAlign::Middle, VerticalAlign::Bottom}) {
    s.vertical = v;
    shaper.Layout("x", s, layout);
    float top = layout.lines[0].baseline + layout.ascender, bottom = layout.lines[0].baseline + layout.descender;
    // Despite its name this is the distance from the wanted place, hence the comparison with 0.
    // The box runs from 0 at the bottom to 100 at the top: the line's top belongs at 100, its
    // bottom at 0, or its middle at 50. The descender is added, so it is negative below the
    // baseline.
    const float expected = v == VerticalAlign::Top      ? top - 100
                           : v == VerticalAlign::Bottom ? bottom
                                                        : (top + bottom) / 2 - 50;
    EXPECT_NEAR(expected, 0, 1) << static_cast<int>(v);
  }
}

TEST_F(TextLayoutTest, BestFitShrinksUntilTheTextFits) {
  TextLayoutSettings s;
  s.font = latin.get();
  s.boxWidth = 200;
  s.boxHeight = 60;
  const std::string text = "Click the button below to get free HOVERBOARD now";
  shaper.LayoutBestFit(text, s, 8, 40, layout);
  EXPECT_FALSE(layout.overflow);
  EXPECT_LT(layout.pixelSize, 40);
  const float fitted = layout.pixelSize;
  // Fitting alone would also hold for a size that is far too small. Failing at one size more shows
  // that the largest one was found.
  s.pixelSize = fitted + 1;
  s.wrap = layout.lines.size() > 1;  // the same way: on one line, or wrapped
  TextLayout bigger;
  shaper.Layout(text, s, bigger);
  EXPECT_TRUE(bigger.overflow || bigger.cutWord) << "one size up should no longer fit";
  shaper.LayoutBestFit("Hi", s, 8, 40, layout);
  // Short text goes straight to the upper limit and no further, however much room is left.
  EXPECT_EQ(layout.pixelSize, 40);
  s.boxHeight = 2;  // nothing fits: the smallest size
  shaper.LayoutBestFit(text, s, 8, 40, layout);
  EXPECT_EQ(layout.pixelSize, 8);
}

// Best fit for labels: shrink on the text's own lines first, wrap (between words, or
// between CJK characters) only when the floor is still too wide, and say so when
// nothing fits.
struct FitCase {
  const char* what;
  const char* text;
  float width, height;
  bool wrap;
  size_t lines;      // lines of the fitted layout; 0: more than one
  bool atMax;        // fits at the largest size
  bool atFloor;      // ends at the smallest size
  bool fits;         // neither overflows nor cuts a word
  FontScript script = FontScript::Latin;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in FitCase's namespace;
// failures then show the description instead of raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.what; }

// TextLayoutTest already derives from testing::Test. WithParamInterface adds just the parameter,
// where TestWithParam would bring in a second Test base.
class BestFitTest : public TextLayoutTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(BestFitTest, ShrinksThenWraps) {
  const FitCase& c = GetParam();
  constexpr int kFloor = 14, kMax = 26;
  auto font = StandardFont(c.script);
  TextLayoutSettings s;
  s.font = font.get();
  s.boxWidth = c.width;
  s.boxHeight = c.height;
  s.wrap = c.wrap;
  shaper.LayoutBestFit(c.text, s, kFloor, kMax, layout);
  if (c.lines > 0) {
    EXPECT_EQ(layout.lines.size(), c.lines);
  } else {
    EXPECT_GT(layout.lines.size(), 1u);
  }
  EXPECT_EQ(!layout.overflow && !layout.cutWord, c.fits);
  if (c.atMax) {
    EXPECT_EQ(layout.pixelSize, kMax);
  }
  if (c.atFloor) {
    EXPECT_EQ(layout.pixelSize, kFloor);
  }
  if (c.fits) {
    EXPECT_LE(layout.contentWidth, c.width + 0.5f);
    EXPECT_LE(layout.contentHeight, c.height + 0.5f);
  }
  // Rows that end at the largest size are left out: a size above the limit was not on offer, so it
  // proves nothing.
  if (c.fits && !c.atMax) {
    // One size up no longer fits in the same way (on one line, or wrapped).
    s.pixelSize = layout.pixelSize + 1;
    // A one-line result is tried again without wrapping. "Tap to play" one size up might still fit
    // the box on two lines, which would hide that it had outgrown its single line.
    s.wrap = c.lines != 1;
    TextLayout bigger;
    shaper.Layout(c.text, s, bigger);
    EXPECT_TRUE(bigger.overflow || bigger.cutWord) << bigger.pixelSize;
  }
}

// The two rows with "MEILLEURES COURSES" share a box of 110 by 70 and differ in wrap alone: with
// it the text takes two lines and fits, without it the text stays on one line at size 14 and
// overflows.
const FitCase kFitCases[] = {
    {"fits as it is", "OK", 136, 48, true, 1, true, false, true},
    {"a long word shrinks on its line", "CLASSEMENT", 120, 48, true, 1, false, false, true},
    {"words shrink before they wrap", "Tap to play", 110, 70, true, 1, false, false, true},
    {"too wide at the floor: wraps between words", "MEILLEURES COURSES", 110, 70, true, 2, false, false, true},
    {"no wrap: the floor, overflowing", "MEILLEURES COURSES", 110, 70, false, 1, false, true, false},
    {"a word wider than the box at the floor is never cut to fit", "Supercalifragilistic", 60, 90, true, 0, false,
     true, false},
    {"CJK wraps between characters", "\xE3\x82\xBF\xE3\x83\x83\xE3\x83\x97\xE3\x81\x97\xE3\x81\xA6"
                                     "\xE3\x83\x97\xE3\x83\xAC\xE3\x82\xA4",
     70, 80, true, 0, false, false, true, FontScript::Japanese},
};

// Tests are named by row index because the descriptions hold spaces and punctuation, which test
// names do not allow. A name ending in /3 is the fourth row.
INSTANTIATE_TEST_SUITE_P(Labels, BestFitTest, ::testing::ValuesIn(kFitCases),
                         [](const ::testing::TestParamInfo<FitCase>& p) { return std::to_string(p.index); });

TEST_F(TextLayoutTest, TagColoursFollowTheirGlyphs) {
  Lay("a <color=lime>bc</color>", *latin);
  // The tags are gone before clusters are counted: in "a bc" the b is 2, so clusters from 2 on
  // take the first palette colour, numbered 1.
  for (const LaidGlyph& g : layout.glyphs) EXPECT_EQ(g.colorIndex, g.cluster >= 2 ? 1 : 0);
}

// Not even one empty line is made, so lines[0] must not be read without a check.
TEST_F(TextLayoutTest, EmptyTextHasNoLines) {
  Lay("", *latin);
  EXPECT_TRUE(layout.lines.empty());
  EXPECT_TRUE(layout.glyphs.empty());
}

TEST(GlyphAtlasTest, GlyphsAreKeptAndTheAtlasStartsOverWhenFull) {
  auto font = StandardFont(FontScript::Latin);
  const FontFace& face = font->Primary();
  // The sides are the starting size and the largest one: the atlas begins at 64 and ends at 128
  // below.
  GlyphAtlas atlas(64, 128);
  const AtlasGlyph* a = atlas.Get(face, 36, 20);
  ASSERT_NE(a, nullptr);
  const uint32_t gen = atlas.Generation();
  // The same pointer comes back for the same face, glyph index and size. It is compared before the
  // atlas is filled, and a is not used after that.
  EXPECT_EQ(atlas.Get(face, 36, 20), a);  // cached
  EXPECT_EQ(atlas.Generation(), gen);
  EXPECT_EQ(atlas.GetTexture()->Format(), TextureFormat::R8);
  // Fill it: it first grows, then starts over.
  for (uint32_t g = 36; g < 400; ++g) atlas.Get(face, g, 30);
  // A higher generation tells users of the atlas that glyph places they kept are out of date and
  // must be fetched again, as the test does for glyph 36.
  EXPECT_GT(atlas.Generation(), gen);
  EXPECT_EQ(atlas.GetTexture()->Width(), 128);
  EXPECT_NE(atlas.Get(face, 36, 20), nullptr);
  EXPECT_EQ(atlas.Get(face, 3, 20), nullptr);  // a space has no ink
}

}  // namespace
