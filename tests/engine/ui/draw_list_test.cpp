// What the UI hands the renderer: batches, image fills, text quads and colours.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/painter.h"
#include "engine/ui/system_fonts.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

// Builds the UI's draw list for a 480 x 800 screen, where one canvas unit is one pixel, and checks
// the batches, triangles, corner positions and packed colours that come out. A test puts elements
// under root, calls Build() and reads list, which then holds that build alone, so an element can
// be altered and built again within one test. Area() measures what the triangles cover, and
// Square() gives a centred image whose pixel bounds are easy to work out by hand.
class DrawListTest : public ::testing::Test {
 protected:
  // Declared before root, whose initialiser creates the canvas in it: members are initialised in
  // declaration order.
  World world;
  GameObject* root = ui::CreateCanvas(world, "Canvas")->gameObject();
  UiDrawList list;
  void Build() { UiSystem::Of(world).BuildDrawList(480, 800, list); }
  // Area covered by the triangles (pixels).
  float Area() const {
    float a = 0;
    // Adding 2 to i, rather than taking 2 from size(), keeps the unsigned count from wrapping on
    // an empty list, whose area is then 0.
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
      const UiVertex &p = list.vertices[list.indices[i]], &q = list.vertices[list.indices[i + 1]],
                     &r = list.vertices[list.indices[i + 2]];
      // Half the cross product of two edges; fabs makes the winding irrelevant. Overlapping
      // triangles count twice, so the sum is the covered area only for shapes cut into separate
      // triangles.
      a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
    }
    return a;
  }
  // At the default size it spans x 190 to 290 and y 350 to 450, which the expected positions below
  // rely on.
  Image* Square(float size = 100) {
    Image* img = ui::CreateImage(root, "Square", Color::White());
    img->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {size, size});
    return img;
  }
};

TEST_F(DrawListTest, PlainImagesAndTextShareOneBatch) {
  Square();
  ui::CreateText(root, "Label", "Hello", StandardFont(FontScript::Latin), 20)
      ->gameObject()->GetComponent<RectTransform>()->Stretch();
  Square(50);
  Build();
  // The label lies between two images, so a single batch means that neither the step to glyphs nor
  // the step back splits it.
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].indexCount, list.indices.size());
  EXPECT_NE(list.glyphAtlas, nullptr);
}

TEST_F(DrawListTest, OnlyAnotherSpriteTextureOrAMaskStartsANewBatch) {
  Painter p(8, 8);
  auto sheet = p.ToTexture("Sheet");
  auto other = p.ToTexture("Other");
  Square();
  Image* a = Square(40);
  a->sprite = Sprite::Region(sheet, 0, 0, 4, 8);
  Square(20);  // plain colour joins the sheet's batch
  Image* b = Square(30);
  b->sprite = Sprite::Region(sheet, 4, 0, 4, 8);  // same sheet: same batch
  Image* c = Square(30);
  c->sprite = Sprite::FromTexture(other);
  Build();
  // Five images, two batches: the first square, drawn before any sprite, also lands in the sheet's
  // batch, and only c's texture starts another.
  ASSERT_EQ(list.batches.size(), 2u);
  EXPECT_EQ(list.batches[0].texture, sheet.get());
  EXPECT_EQ(list.batches[1].texture, other.get());
  // The region begins 4 pixels into a sheet 8 wide: 4 / 8.
  EXPECT_FLOAT_EQ(b->sprite->u0, 0.5f);
  list.Clear();
  RectTransform* view = ui::CreateRect(root, "View");
  view->Place({0.5f, 0.5f}, {0, 0}, {10, 10});
  view->gameObject()->AddComponent<RectMask>();
  ui::CreateImage(view->gameObject(), "Clipped", Color::White());
  Build();
  // The clipped image is a plain colour and could have joined the batch before it; the mask alone
  // makes the third.
  ASSERT_EQ(list.batches.size(), 3u);
  EXPECT_TRUE(list.batches.back().clip);
  EXPECT_EQ(list.batches.back().clipRect, (Rect{235, 395, 10, 10}));
}

TEST_F(DrawListTest, FillAmountsCutTheImage) {
  Image* img = Square();
  img->type = ImageType::Filled;
  struct Case {
    FillMethod method;
    float amount;
  };
  for (Case c : {Case{FillMethod::Horizontal, 0.5f}, Case{FillMethod::Vertical, 0.25f},
                 // Radial fills sweep an angle; eighths of a turn from an edge's middle
                 // cover the same fraction of a square.
                 Case{FillMethod::Radial360, 0.125f}, Case{FillMethod::Radial360, 0.375f},
                 Case{FillMethod::Radial360, 0.625f}, Case{FillMethod::Radial360, 1.0f}}) {
    img->fillMethod = c.method;
    img->fillAmount = c.amount;
    Build();
    // The whole square is 10000 pixels. At 0.375 the sweep runs from the top's middle to the
    // bottom right corner: 1250 + 2500 = 3750.
    EXPECT_NEAR(Area(), 10000 * c.amount, 1.0f) << static_cast<int>(c.method) << " " << c.amount;
  }
  // Between the eighths the sweep's edge meets the square further out than a circle.
  img->fillAmount = 0.6f;
  // The method is still Radial360, left by the loop's last case.
  Build();
  // 0.6 of a turn from the top, clockwise, ends 36 degrees past straight down.
  const float past = 50 * std::tan(36 * kDeg2Rad);
  // The right half gives 1250 + 2500 + 1250 = 5000 and the part past straight down 0.5 * 50 *
  // 36.33 = 908, so about 5908. A plain 10000 * 0.6 would be 6000, far outside the tolerance.
  EXPECT_NEAR(Area(), 1250 + 2500 + 0.5f * 50 * (50 + past), 1.0f);
  img->fillAmount = 0;
  Build();
  EXPECT_TRUE(list.indices.empty());
}

TEST_F(DrawListTest, HorizontalFillFromTheRightKeepsTheRightEdge) {
  Image* img = Square();
  img->type = ImageType::Filled;
  img->fillAmount = 0.3f;
  img->fillOrigin = static_cast<int>(FillOrigin::Right);
  Build();
  float minX = 1e9f, maxX = -1e9f;
  for (const UiVertex& v : list.vertices) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
  }
  // 30 of the 100 pixels remain, measured back from the right edge at 290. The fill method is left
  // at its default, which cuts sideways.
  EXPECT_NEAR(maxX, 290, 1e-3f);
  EXPECT_NEAR(minX, 260, 1e-3f);
}

TEST_F(DrawListTest, InvisibleOrDisabledGraphicsDrawNothing) {
  Image* img = Square();
  img->color.a = 0;
  Build();
  EXPECT_TRUE(list.vertices.empty());
  // Visible again, so that the next build tests the disabled flag alone.
  img->color.a = 1;
  img->SetEnabled(false);
  Build();
  EXPECT_TRUE(list.vertices.empty());
  EXPECT_FALSE(img->HasSprite());
}

TEST_F(DrawListTest, RoundedCornersAndTintReachTheVertices) {
  Image* img = Square();
  img->cornerRadius = 12;
  img->color = Color{1, 0, 0, 1};
  img->SetTint(Color{0.5f, 0.5f, 0.5f, 1});
  Build();
  // Rounding adds no geometry: the quad keeps four corners, and each carries the radius and its
  // offset from the centre.
  ASSERT_EQ(list.vertices.size(), 4u);
  const UiVertex& v = list.vertices[0];
  EXPECT_FLOAT_EQ(v.radius, 12);
  EXPECT_FLOAT_EQ(v.halfWidth, 50);
  EXPECT_FLOAT_EQ(std::fabs(v.localX), 50);
  Color c = UnpackColor(v.color);
  // The tint multiplies the colour, 1 * 0.5 for red and 0 * 0.5 for green. The tolerance is one
  // step of an 8-bit channel.
  EXPECT_NEAR(c.r, 0.5f, 1 / 255.0f);
  EXPECT_NEAR(c.g, 0, 1 / 255.0f);
}

TEST_F(DrawListTest, RenderTexturesShowTheRightWayUp) {
  RawImage* raw = ui::CreateRect(root, "Preview")->gameObject()->AddComponent<RawImage>();
  raw->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
  raw->texture = Texture::RenderTarget(32, 32);
  Build();
  ASSERT_EQ(list.vertices.size(), 4u);
  // The first vertex is the bottom left: a render target's bottom row is v = 0.
  EXPECT_FLOAT_EQ(list.vertices[0].v, 0);
  raw->texture = Painter(4, 4).ToTexture("Plain");
  Build();
  // An ordinary texture runs the other way, so its bottom left corner takes v = 1.
  EXPECT_FLOAT_EQ(list.vertices[0].v, 1);
}

TEST_F(DrawListTest, TagsAndGradientsColourTheGlyphs) {
  Text* t = ui::CreateText(root, "Label", "ab<color=#00FF00>cd</color>", StandardFont(FontScript::Latin), 30,
                           Color{1, 0, 0, 1});
  t->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 60});
  Build();
  // Four glyphs of four corners each; the tags draw nothing. Vertex 12 is the first corner of the
  // last glyph, the "d" inside the green tag.
  ASSERT_EQ(list.vertices.size(), 16u);
  EXPECT_EQ(list.vertices[0].mode, 1);
  EXPECT_EQ(UnpackColor(list.vertices[0].color).r, 1);
  EXPECT_EQ(UnpackColor(list.vertices[12].color).g, 1);
  t->gradient = TextGradient::Vertical;
  t->gradientStart = Color{1, 1, 1, 1};
  t->gradientEnd = Color{0, 0, 0, 1};
  t->text = "ab";
  Build();
  // Top corners keep the colour, bottom ones darken toward the end colour.
  float top = 0, bottom = 1;
  for (const UiVertex& v : list.vertices) {
    // The label's own red is full, so any darkening seen in this channel comes from the gradient.
    float r = UnpackColor(v.color).r;
    top = std::max(top, r);
    bottom = std::min(bottom, r);
  }
  EXPECT_GT(top, 0.9f);
  EXPECT_LT(bottom, 0.3f);
  EXPECT_EQ(t->CharacterCount(), 2u);
  // Sideways: the left edge keeps the colour, the right one takes the end colour.
  t->gradient = TextGradient::Horizontal;
  Build();
  float leftX = 1e9f, rightX = -1e9f, leftR = 0, rightR = 0;
  for (const UiVertex& v : list.vertices) {
    // The comma keeps both assignments under the if, so the colour is taken from the same corner
    // as the new extreme.
    if (v.x < leftX) leftX = v.x, leftR = UnpackColor(v.color).r;
    if (v.x > rightX) rightX = v.x, rightR = UnpackColor(v.color).r;
  }
  EXPECT_GT(leftR, 0.9f);
  EXPECT_LT(rightR, 0.1f);
}

TEST_F(DrawListTest, TextLaysOutAgainOnlyWhenItChanges) {
  Text* t = ui::CreateText(root, "Label", "Tap to play", StandardFont(FontScript::Latin), 24);
  t->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 60});
  Build();
  const LaidGlyph* before = t->Layout().glyphs.data();
  Build();
  // The second build changed nothing the text depends on, so its glyph array must still be where
  // it was.
  EXPECT_EQ(t->Layout().glyphs.data(), before);
  EXPECT_EQ(t->Layout().pixelSize, 24);
  UiSystem::Of(world).BuildDrawList(960, 1600, list);  // twice the scale
  // The pixel size is the font size times the canvas scale, 24 * 2, so a new scale alone has the
  // text laid out again.
  EXPECT_EQ(t->Layout().pixelSize, 48);
}

}  // namespace
