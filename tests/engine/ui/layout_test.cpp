// Canvas scaling and rect layout: anchors, pivot, size, position, scale and rotation,
// the vertical stack, masks.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

// Checks how a canvas turns a screen size into a scale, and how that scale and the rect settings
// become pixel rectangles and hits. The scale cases ask a bare Canvas directly. The other tests
// build a small tree under root, call ui.Layout() with a screen size, and then read ScreenRect()
// or Raycast(); after changing an element they call Layout() again before reading. Screen
// positions start at the bottom left with y pointing up, and a 480 x 800 screen has a scale of 1.
struct ScaleCase {
  float w, h, match, scale;
};

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

// With a match of 0 the width alone counts, 1080 / 480 = 2.25; with 1 the height alone, 1920 / 800
// = 2.4. Between them the two ratios are blended as powers, so 0.5 gives the square root of their
// product and not their average, 1.5. A screen with no width gets a scale of 1.
TEST_P(CanvasScaleTest, MatchesWidthHeightOrBetween) {
  Canvas c;
  c.matchWidthOrHeight = GetParam().match;
  EXPECT_NEAR(c.ScaleFor(GetParam().w, GetParam().h), GetParam().scale, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScaleCase{480, 800, 0, 1}, ScaleCase{1080, 1920, 0, 2.25f},
                                           ScaleCase{1080, 1920, 1, 2.4f},
                                           ScaleCase{960, 800, 0.5f, 1.41421356f},  // sqrt(2 * 1)
                                           ScaleCase{0, 800, 0, 1}));

class LayoutTest : public ::testing::Test {
 protected:
  World world;
  Canvas* canvas = ui::CreateCanvas(world, "Canvas");
  GameObject* root = canvas->gameObject();
  UiSystem& ui = UiSystem::Of(world);
};

TEST_F(LayoutTest, CanvasSpansTheScreenInReferenceUnits) {
  ui.Layout(1080, 1920);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.25f);
  EXPECT_NEAR(canvas->CanvasSize().x, 480, 1e-3f);
  // The height follows from the width's scale: 1920 / 2.25 = 853.33, so the canvas is taller than
  // its reference of 800.
  EXPECT_NEAR(canvas->CanvasSize().y, 853.333f, 1e-2f);
}

TEST_F(LayoutTest, FixedSizeAtAnAnchorWithAPivot) {
  RectTransform* rt = ui::CreateRect(root, "Box");
  rt->SetAnchors({1, 0}, {1, 0});  // bottom right
  rt->SetPivot({1, 0});
  rt->SetSizeDelta({100, 50});
  rt->SetAnchoredPosition({-10, 20});
  ui.Layout(960, 1600);  // scale 2
  // The pivot is the box's bottom right corner, 10 in from the screen's right edge, so the left
  // edge is at 480 - 10 - 100 = 370 units, or 740 pixels. ScreenRect() is in pixels, while Size()
  // stays in canvas units.
  EXPECT_EQ(rt->ScreenRect(), (Rect{(480 - 110) * 2.0f, 40, 200, 100}));
  EXPECT_EQ(rt->Size(), (Vec2{100, 50}));
}

TEST_F(LayoutTest, StretchedAnchorsFollowTheParent) {
  RectTransform* panel = ui::CreateRect(root, "Panel");
  panel->Place({0.5f, 0.5f}, {0, 0}, {200, 300});
  RectTransform* inner = ui::CreateRect(panel->gameObject(), "Inner");
  inner->Stretch(10);
  RectTransform* half = ui::CreateRect(panel->gameObject(), "TopHalf");
  half->SetAnchorMin({0, 0.5f});
  half->SetAnchorMax({1, 1});
  // The size delta is added to the span between the anchors, so zero fills the panel's upper half
  // exactly: 150 high, from 250 + 150 = 400.
  half->SetSizeDelta({0, 0});
  ui.Layout(480, 800);
  EXPECT_EQ(panel->ScreenRect(), (Rect{140, 250, 200, 300}));
  EXPECT_EQ(inner->ScreenRect(), (Rect{150, 260, 180, 280}));
  EXPECT_EQ(half->ScreenRect(), (Rect{140, 400, 200, 150}));
}

TEST_F(LayoutTest, ScaleAndRotationApplyAroundThePivot) {
  RectTransform* rt = ui::CreateRect(root, "Box");
  rt->Place({0.5f, 0.5f}, {0, 0}, {100, 40});
  rt->gameObject()->SetLocalScale({2, 2, 1});
  ui.Layout(480, 800);
  // The pivot is the centre (240, 400), which stays put while the box grows to 200 x 80 around it.
  EXPECT_EQ(rt->ScreenRect(), (Rect{140, 360, 200, 80}));
  rt->gameObject()->SetLocalScale({1, 1, 1});
  rt->gameObject()->SetLocalEulerAngles({0, 0, 90});
  ui.Layout(480, 800);
  // ScreenRect() is the upright rectangle around the turned box, so a quarter turn swaps the 100
  // and the 40.
  Rect r = rt->ScreenRect();
  EXPECT_NEAR(r.width, 40, 1e-3f);
  EXPECT_NEAR(r.height, 100, 1e-3f);
  // Turned, the box spans x 220 to 260 and y 350 to 450; before, it spanned x 190 to 290 and y 380
  // to 420.
  EXPECT_TRUE(rt->ContainsScreenPoint({240, 440}));   // inside once turned
  EXPECT_FALSE(rt->ContainsScreenPoint({280, 400}));  // was inside before
}

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopAndCanFitItsHeight) {
  RectTransform* list = ui::CreateRect(root, "List");
  list->Place({0, 1}, {0, 0}, {200, 10});
  // With the pivot on the top edge, the fitted height grows downward and the first child stays
  // below the top padding.
  list->SetPivot({0, 1});
  auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->paddingTop = 5;
  group->paddingBottom = 7;
  group->paddingLeft = 4;
  group->paddingRight = 6;
  group->spacing = 3;
  group->childControlWidth = true;
  group->fitContentHeight = true;
  RectTransform* a = ui::CreateRect(list->gameObject(), "A");
  a->SetSizeDelta({0, 20});
  RectTransform* hidden = ui::CreateRect(list->gameObject(), "Hidden");
  hidden->SetSizeDelta({0, 99});
  hidden->gameObject()->SetActive(false);
  RectTransform* b = ui::CreateRect(list->gameObject(), "B");
  b->SetSizeDelta({0, 30});
  ui.Layout(480, 800);
  // The height of 10 set above gives way to 65. The hidden child adds neither its 99 nor a second
  // spacing.
  EXPECT_FLOAT_EQ(list->Size().y, 5 + 20 + 3 + 30 + 7);
  // Controlling the width overrides the child's own 0: 200 - 4 - 6 = 190.
  EXPECT_EQ(a->ScreenRect(), (Rect{4, 800 - 5 - 20, 190, 20}));
  EXPECT_EQ(b->ScreenRect(), (Rect{4, 800 - 5 - 20 - 3 - 30, 190, 30}));
}

TEST_F(LayoutTest, MasksClipHitsAndInactiveElementsAreSkipped) {
  RectTransform* view = ui::CreateRect(root, "View");
  view->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
  view->gameObject()->AddComponent<RectMask>();
  Image* big = ui::CreateImage(view->gameObject(), "Big", Color::White());
  big->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 400});
  ui.Layout(480, 800);
  EXPECT_EQ(ui.Raycast({240, 400}), big->gameObject());
  // The image reaches up to y 600, but the mask ends at 450.
  EXPECT_EQ(ui.Raycast({240, 580}), nullptr);  // on the image, outside the mask
  big->gameObject()->SetActive(false);
  ui.Layout(480, 800);
  // The view has a mask but no graphic of its own, so nothing is left to hit.
  EXPECT_EQ(ui.Raycast({240, 400}), nullptr);
}

TEST_F(LayoutTest, LaterSiblingsAndChildrenAreOnTop) {
  Image* back = ui::CreateImage(root, "Back", Color::White());
  back->gameObject()->GetComponent<RectTransform>()->Stretch();
  Image* front = ui::CreateImage(root, "Front", Color::White());
  front->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {50, 50});
  Image* child = ui::CreateImage(back->gameObject(), "Child", Color::White());
  child->gameObject()->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {50, 50});
  child->gameObject()->GetComponent<RectTransform>()->SetPivot({0, 0});
  Image* passThrough = ui::CreateImage(root, "Glass", Color::White());
  // As the last sibling it covers the whole screen on top of the others, so each hit below has to
  // pass through it.
  passThrough->raycastTarget = false;
  passThrough->gameObject()->GetComponent<RectTransform>()->Stretch();
  ui.Layout(480, 800);
  // Back's whole subtree lies under its later sibling, Front.
  EXPECT_EQ(ui.Raycast({240, 400}), front->gameObject());
  EXPECT_EQ(ui.Raycast({10, 10}), child->gameObject());
  EXPECT_EQ(ui.Raycast({100, 700}), back->gameObject());
}

TEST_F(LayoutTest, HigherSortOrderCanvasesAreOnTop) {
  Canvas* popup = ui::CreateCanvas(world, "Popup", 5);
  Image* below = ui::CreateImage(root, "Below", Color::White());
  below->gameObject()->GetComponent<RectTransform>()->Stretch();
  Image* above = ui::CreateImage(popup->gameObject(), "Above", Color::White());
  above->gameObject()->GetComponent<RectTransform>()->Stretch();
  ui.Layout(480, 800);
  // The popup was also created last, so this alone doesn't tell sort order from creation order;
  // the change to -1 below does.
  EXPECT_EQ(ui.Raycast({240, 400}), above->gameObject());
  popup->sortOrder = -1;
  ui.Layout(480, 800);
  EXPECT_EQ(ui.Raycast({240, 400}), below->gameObject());
}

}  // namespace
