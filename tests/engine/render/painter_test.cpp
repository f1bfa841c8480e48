// Code-drawn sprites: shape coverage, anti-aliased edges, PNG files, textures.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/image_io.h"
#include "engine/render/painter.h"
#include "engine/render/texture.h"

namespace {

using namespace engine;

// Alpha is the fourth byte of a pixel, 0 for clear up to 255 for solid. Rows count downward, so a
// small y is near the top of the picture.
uint8_t Alpha(const Painter& p, int x, int y) { return p.GetImage().At(x, y)[3]; }

TEST(PainterTest, CircleIsSolidInsideClearOutsideSoftAtTheEdge) {
  Painter p(32, 32);
  p.FillCircle({16, 16}, 10.3f, Color::Hex(0xFF0000));
  EXPECT_EQ(Alpha(p, 16, 16), 255);
  EXPECT_EQ(p.GetImage().At(16, 16)[0], 255);
  EXPECT_EQ(Alpha(p, 1, 1), 0);
  EXPECT_EQ(Alpha(p, 16, 30), 0);
  // The pixel the rim passes through is partly covered.
  uint8_t edge = Alpha(p, 26, 16);
  // The rim lies at x = 16 + 10.3 = 26.3, so about a third of pixel 26 is covered. A radius of 10
  // would put the rim on the border between pixels 25 and 26 and leave no partial pixel here.
  EXPECT_GT(edge, 0);
  EXPECT_LT(edge, 255);
}

TEST(PainterTest, RoundedRectCutsItsCorners) {
  Painter p(40, 40);
  p.FillRoundedRect({5, 5, 30, 30}, 10, Color::White());
  EXPECT_EQ(Alpha(p, 20, 20), 255);
  EXPECT_EQ(Alpha(p, 20, 6), 255);  // middle of the top edge
  EXPECT_EQ(Alpha(p, 5, 5), 0);     // the square corner is cut away
}

TEST(PainterTest, PolygonAndStarCoverTheirInsides) {
  Painter p(40, 40);
  p.FillPolygon({{0, 0}, {40, 0}, {0, 40}}, Color::White());
  EXPECT_EQ(Alpha(p, 5, 5), 255);
  // The slanted side runs along x + y = 40: (5, 5) sums to 10 and is inside, (35, 35) sums to 70
  // and is outside.
  EXPECT_EQ(Alpha(p, 35, 35), 0);
  Painter s(40, 40);
  s.FillStar({20, 20}, 18, 6, 5, Color::White());
  EXPECT_EQ(Alpha(s, 20, 20), 255);
  // This pixel is about 12 above the centre, beyond the inner radius of 6, so only a point of the
  // star can cover it.
  EXPECT_EQ(Alpha(s, 20, 8), 255);   // in the top point
  EXPECT_EQ(Alpha(s, 3, 3), 0);
}

TEST(PainterTest, BlendingOverKeepsTheColourOfTheTopLayer) {
  Painter p(8, 8);
  p.Clear(Color::Hex(0x0000FF));
  p.FillRoundedRect({0, 0, 8, 8}, 0, Color{1, 0, 0, 0.5f});
  const uint8_t* px = p.GetImage().At(4, 4);
  // Half of red over solid blue gives 0.5 * 255 = 127.5 in both channels. The tolerance leaves
  // room for rounding, while alpha must stay exactly full.
  EXPECT_NEAR(px[0], 128, 2);
  EXPECT_NEAR(px[2], 127, 2);
  EXPECT_EQ(px[3], 255);
}

TEST(PainterTest, GradientFadesFromInnerToOuter) {
  Painter p(64, 64);
  p.FillRadialGradient({32, 32}, 30, Color{0, 0, 0, 1}, Color{0, 0, 0, 0});
  EXPECT_GT(Alpha(p, 32, 32), 240);
  EXPECT_LT(Alpha(p, 32, 60), 20);
  EXPECT_GT(Alpha(p, 32, 40), Alpha(p, 32, 50));
}

TEST(ImageIoTest, PngRoundTripsThroughAFile) {
  // The sides differ, so a swapped width and height would show after reading back.
  Painter p(17, 9);
  p.FillCircle({8, 4}, 4, Color::Hex(0x33CC66));
  std::string path = std::string(BRUVASK_TEST_ARTIFACTS) + "/render/painter_roundtrip.png";
  ASSERT_TRUE(WritePng(path, p.GetImage()));
  RgbaImage back = ReadPng(path);
  ASSERT_EQ(back.width, 17);
  ASSERT_EQ(back.height, 9);
  EXPECT_EQ(back.rgba, p.GetImage().rgba);
}

TEST(ImageIoTest, BadImagesAndPathsFailWithALogLine) {
  LogCapture log;
  RgbaImage empty;
  EXPECT_FALSE(WritePng(std::string(BRUVASK_TEST_ARTIFACTS) + "/render/empty.png", empty));
  Painter p(2, 2);
  EXPECT_FALSE(WritePng("/proc/no/such/place/x.png", p.GetImage()));
  // Counted before the read below, so the failed writes alone must account for both errors. A
  // failed read is told by a width of 0.
  EXPECT_GE(log.CountErrors(), 2);
  EXPECT_EQ(ReadPng("/no/such/file.png").width, 0);
}

TEST(TextureTest, ChangedRowsAccumulateUntilTaken) {
  Texture t(16, 16, TextureFormat::R8);
  EXPECT_TRUE(t.HasChangedRows());  // a new texture is all new
  t.ClearChangedRows();
  EXPECT_FALSE(t.HasChangedRows());
  t.MarkRowsChanged(4, 6);
  t.MarkRowsChanged(10, 12);
  // Separate marks merge into one span from the lowest begin to the highest end, so rows 6 to 9
  // count as changed too. The end is exclusive.
  EXPECT_EQ(t.ChangedRowsBegin(), 4);
  EXPECT_EQ(t.ChangedRowsEnd(), 12);
  t.ClearChangedRows();
  t.MarkRowsChanged(-5, 100);  // clamped
  EXPECT_EQ(t.ChangedRowsBegin(), 0);
  EXPECT_EQ(t.ChangedRowsEnd(), 16);
}

TEST(TextureTest, WrongSizedPixelsAreRefused) {
  LogCapture log;
  Texture t(4, 4, TextureFormat::RGBA8, "Small");
  uint32_t before = t.Version();
  // The texture needs 4 * 4 * 4 = 64 bytes and gets 10, so its zeroed pixels must stay as they
  // were.
  t.SetPixels(std::vector<uint8_t>(10, 1));
  EXPECT_EQ(t.Pixels()[0], 0);
  EXPECT_TRUE(log.Contains("Small", LogLevel::Error));
  t.Resize(8, 2);
  EXPECT_GT(t.Version(), before);
  // 8 * 2 * 4 is again 64 bytes, the same as before the resize, so the byte count alone does not
  // tell the two sizes apart.
  EXPECT_EQ(t.Pixels().size(), 8u * 2 * 4);
}

TEST(TextureTest, RenderTargetsAreFlippedAndHoldNoPixels) {
  auto rt = Texture::RenderTarget(64, 32);
  EXPECT_TRUE(rt->IsRenderTarget());
  EXPECT_TRUE(rt->IsFlippedY());
  EXPECT_TRUE(rt->Pixels().empty());
  EXPECT_EQ(rt->Width(), 64);
}

}  // namespace
