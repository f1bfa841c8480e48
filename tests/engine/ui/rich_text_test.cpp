// Decoding and colour markup of UI texts.
#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"

namespace {

using namespace engine;

// Checks how a UI string becomes coloured characters: UTF-8 is decoded to one char32_t per code
// point, and colour tags are taken out of the text. ParseRichText fills a StyledText whose colorOf
// runs parallel to its text: 0 means no tag colour, and n means palette[n - 1]. Colour values are
// tested on their own through ParseColor, one table row at a time.
TEST(Utf8Test, DecodesEveryScriptTheGameShows) {
  EXPECT_EQ(DecodeUtf8("Táp"), std::u32string(U"Táp"));
  EXPECT_EQ(DecodeUtf8("انقر"), std::u32string(U"انقر"));
  EXPECT_EQ(DecodeUtf8("点击"), std::u32string(U"点击"));
  EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80"), std::u32string(U"\U0001F600"));
  EXPECT_EQ(EncodeUtf8(U"재생 Táp 🙂"), "재생 Táp 🙂");
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters) {
  // The literal is split because "\xFFb" would be read as one longer hex escape. The bad byte
  // costs one replacement, and decoding resumes at the b.
  EXPECT_EQ(DecodeUtf8("a\xFF" "b"), std::u32string(U"a\uFFFDb"));
  // Replacements are not simply one per sequence: the two bytes of this unfinished character give
  // one each, while the overlong pair below gives one in all.
  EXPECT_EQ(DecodeUtf8("\xE2\x82"), std::u32string(U"\uFFFD\uFFFD"));  // cut short
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), std::u32string(U"\uFFFD"));        // overlong
}

// color is compared only when ok is true, so rejected rows leave it empty.
struct ColorCase {
  const char* text;
  bool ok;
  Color color;
};

class ParseColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ParseColorTest, NamesAndHexCodes) {
  Color c;
  EXPECT_EQ(ParseColor(GetParam().text, c), GetParam().ok) << GetParam().text;
  if (GetParam().ok) {
    EXPECT_NEAR(c.r, GetParam().color.r, 1e-3f);
    EXPECT_NEAR(c.g, GetParam().color.g, 1e-3f);
    EXPECT_NEAR(c.b, GetParam().color.b, 1e-3f);
    EXPECT_NEAR(c.a, GetParam().color.a, 1e-3f);
  }
}

// Accepted: names in either case, hex digits in either case, quotes around the value, and eight
// digits with alpha last (80 is 128 / 255). Rejected: five digits, a digit that is not hex, an
// unknown name and an empty string.
INSTANTIATE_TEST_SUITE_P(Cases, ParseColorTest,
                         ::testing::Values(ColorCase{"green", true, Color::Hex(0x008000)},
                                           ColorCase{"lime", true, Color::Hex(0x00FF00)},
                                           ColorCase{"orange", true, Color::Hex(0xFFA500)},
                                           ColorCase{"Red", true, Color::Hex(0xFF0000)},
                                           ColorCase{"#12ab3C", true, Color::Hex(0x12AB3C)},
                                           ColorCase{"#FF000080", true, Color{1, 0, 0, 128 / 255.0f}},
                                           ColorCase{"\"yellow\"", true, Color::Hex(0xFFFF00)},
                                           ColorCase{"#12ab3", false, {}},
                                           ColorCase{"#12zb3c", false, {}},
                                           ColorCase{"chartreusey", false, {}},
                                           ColorCase{"", false, {}}));

TEST(RichTextTest, TagsColourTheirCharactersAndVanish) {
  StyledText st;
  ParseRichText("Get <color=green>Stela</color> free", true, st);
  EXPECT_EQ(st.text, std::u32string(U"Get Stela free"));
  ASSERT_EQ(st.palette.size(), 1u);
  EXPECT_EQ(st.palette[0], Color::Hex(0x008000));
  // "Get " fills indices 0 to 3, so the five letters of the coloured word are 4 to 8. Indices
  // count characters after the tags are gone.
  for (size_t i = 0; i < st.text.size(); ++i) EXPECT_EQ(st.colorOf[i], (i >= 4 && i < 9) ? 1 : 0) << i;
}

TEST(RichTextTest, TagsNest) {
  StyledText st;
  ParseRichText("<color=red>a<color=#0000FF>b</color>c</color>d", true, st);
  EXPECT_EQ(st.text, std::u32string(U"abcd"));
  // A closing tag returns to the enclosing colour, not to the base: c goes back to 1 after the
  // inner tag, and only d is 0.
  EXPECT_EQ(st.colorOf, (std::vector<uint16_t>{1, 2, 1, 0}));
}

TEST(RichTextTest, AnythingElseIsShownAsWritten) {
  StyledText st;
  // Four things stay as text: a lone "<", a tag other than color, a color tag with an unknown name
  // together with its closing tag, and a tag cut off by the end. None of them may add to the
  // palette.
  ParseRichText("a < b <b>x</b> <color=nocolour>y</color> </color> <color=red", true, st);
  EXPECT_EQ(st.text, std::u32string(U"a < b <b>x</b> <color=nocolour>y</color> </color> <color=red"));
  EXPECT_TRUE(st.palette.empty());
}

TEST(RichTextTest, AnUnclosedTagRunsToTheEnd) {
  StyledText st;
  ParseRichText("x<color=lime>yz", true, st);
  EXPECT_EQ(st.text, std::u32string(U"xyz"));
  EXPECT_EQ(st.colorOf, (std::vector<uint16_t>{0, 1, 1}));
}

TEST(RichTextTest, MarkupOffKeepsTheTags) {
  StyledText st;
  ParseRichText("<color=red>x</color>", false, st);
  EXPECT_EQ(st.text, std::u32string(U"<color=red>x</color>"));
}

}  // namespace
