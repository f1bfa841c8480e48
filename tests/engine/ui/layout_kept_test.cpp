// The UI keeps its layout until something it depends on changes: a frame in which
// nothing changed lays out nothing (headless or drawn), and every kind of change is
// laid out once, before the next pointer routing and draw, which both use it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/input.h"
#include "engine/ui/system_fonts.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace engine;

RectTransform* RT(Component* c) { return c->gameObject()->GetComponent<RectTransform>(); }

// Moves an element after the UI's frame step, as a late update may.
class LateMover : public BehaviourT<LateMover> {
 public:
  RectTransform* target = nullptr;
  Vec2 to;
  void LateUpdate() override {
    if (target) target->SetAnchoredPosition(to);
  }
};

// Public: the table of changes below reaches into it.
class LayoutKeptTest : public ::testing::Test {
 public:
  testing_support::TempDir dir;
  HeadlessPlatform platform{dir.Path()};
  World world;
  Canvas* canvas = ui::CreateCanvas(world, "Canvas");
  GameObject* root = canvas->gameObject();
  UiSystem& ui = UiSystem::Of(world);
  // A 200 x 300 panel in the middle of the 480 x 800 screen, a 100 x 100 box in its
  // middle, and a label along its top.
  Image* panel = ui::CreateImage(root, "Panel", Color::White());
  Image* box = ui::CreateImage(panel->gameObject(), "Box", Color::White());
  Text* label = ui::CreateText(panel->gameObject(), "Label", "Hi", StandardFont(FontScript::Latin), 20);
  UiDrawList list;

  void SetUp() override {
    Input::Reset();
    RT(panel)->Place({0.5f, 0.5f}, {0, 0}, {200, 300});
    RT(box)->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    RT(label)->Place({0.5f, 1}, {0, 0}, {200, 40});
    Frame();
    Draw();
  }

  void TearDown() override { Input::Reset(); }

  void Frame() { world.Step(1 / 60.0f); }
  void Draw() {
    const ScreenSize screen = platform.GetScreenSize();
    ui.BuildDrawList(screen.width, screen.height, list);
  }
  // Layouts over one frame step and one draw.
  uint64_t LayoutsInAFrame() {
    const uint64_t before = ui.LayoutCount();
    Frame();
    Draw();
    return ui.LayoutCount() - before;
  }
  GameObject* Hit(Vec2 p) const { return ui.Raycast(p); }
  // The glyph quads' corners in the last draw list.
  std::vector<Vec2> GlyphCorners() const {
    std::vector<Vec2> out;
    for (const UiVertex& v : list.vertices)
      if (v.mode == 1) out.push_back({v.x, v.y});
    return out;
  }
};

TEST_F(LayoutKeptTest, FramesInWhichNothingChangedLayOutNothing) {
  EXPECT_EQ(LayoutsInAFrame(), 0u);
  const UiDrawList kept = list;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(LayoutsInAFrame(), 0u) << "frame " << i;
  // The kept layout draws what a fresh one does.
  ui.Layout(480, 800);
  Draw();
  ASSERT_EQ(list.vertices.size(), kept.vertices.size());
  for (size_t i = 0; i < list.vertices.size(); ++i) {
    EXPECT_EQ(list.vertices[i].x, kept.vertices[i].x);
    EXPECT_EQ(list.vertices[i].y, kept.vertices[i].y);
  }
  EXPECT_EQ(Hit({240, 400}), box->gameObject());
}

struct Change {
  std::string name;
  std::function<void(LayoutKeptTest&)> apply;
  std::function<void(LayoutKeptTest&)> check;    // what the new layout shows
  std::function<void(LayoutKeptTest&)> prepare;  // before the layout is settled, if any
};

class EachChange : public LayoutKeptTest, public ::testing::WithParamInterface<int> {};

// Every input of the layout, changed between two frames, is laid out in the next
// frame step, once, and the frame after lays out nothing again.
const Change kChanges[] = {
    {"size",
     [](LayoutKeptTest& t) {
       RT(t.box)->SetSizeDelta({40, 100});
     },
     [](LayoutKeptTest& t) {
       EXPECT_EQ(RT(t.box)->ScreenRect(), (Rect{220, 350, 40, 100}));
     }},
    {"position",
     [](LayoutKeptTest& t) {
       RT(t.box)->SetAnchoredPosition({30, -20});
     },
     [](LayoutKeptTest& t) {
       EXPECT_EQ(RT(t.box)->ScreenRect(), (Rect{220, 330, 100, 100}));
     }},
    {"anchors",
     [](LayoutKeptTest& t) {
       RT(t.box)->SetAnchors({0, 0}, {0, 0});
     },
     [](LayoutKeptTest& t) {
       EXPECT_EQ(RT(t.box)->ScreenRect(), (Rect{90, 200, 100, 100}));
     }},
    {"pivot",
     [](LayoutKeptTest& t) {
       RT(t.box)->SetPivot({0, 0});
     },
     [](LayoutKeptTest& t) {
       EXPECT_EQ(RT(t.box)->ScreenRect(), (Rect{240, 400, 100, 100}));
     }},
    {"stretched", [](LayoutKeptTest& t) { RT(t.box)->Stretch(10); },
     [](LayoutKeptTest& t) {
       EXPECT_EQ(RT(t.box)->ScreenRect(), (Rect{150, 260, 180, 280}));
     }},
    {"parent scaled",
     [](LayoutKeptTest& t) {
       t.panel->gameObject()->SetLocalScale({2, 2, 1});
     },
     [](LayoutKeptTest& t) {
       EXPECT_EQ(RT(t.box)->ScreenRect(), (Rect{140, 300, 200, 200}));
     }},
    {"turned",
     [](LayoutKeptTest& t) {
       t.box->gameObject()->SetLocalEulerAngles({0, 0, 45});
     },
     [](LayoutKeptTest& t) { EXPECT_NEAR(RT(t.box)->ScreenRect().width, 141.421f, 1e-3f); }},
    {"hidden", [](LayoutKeptTest& t) { t.box->gameObject()->SetActive(false); },
     [](LayoutKeptTest& t) {
       EXPECT_EQ(t.Hit({240, 400}), t.panel->gameObject());
     }},
    {"parent hidden", [](LayoutKeptTest& t) { t.panel->gameObject()->SetActive(false); },
     [](LayoutKeptTest& t) {
       EXPECT_EQ(t.Hit({240, 400}), nullptr);
       EXPECT_TRUE(t.list.vertices.empty());
     }},
    {"graphic off", [](LayoutKeptTest& t) { t.box->SetEnabled(false); },
     [](LayoutKeptTest& t) {
       EXPECT_EQ(t.Hit({240, 400}), t.panel->gameObject());
     }},
    {"added", [](LayoutKeptTest& t) { ui::CreateImage(t.box->gameObject(), "Dot", Color::White()); },
     [](LayoutKeptTest& t) {
       GameObject* dot = t.Hit({240, 400});
       ASSERT_NE(dot, nullptr);
       EXPECT_EQ(dot->Name(), "Dot");
     }},
    {"graphic added", [](LayoutKeptTest& t) { t.label->gameObject()->AddComponent<Image>(); },
     [](LayoutKeptTest& t) {
       EXPECT_EQ(t.Hit({240, 530}), t.label->gameObject());
     }},
    {"destroyed", [](LayoutKeptTest& t) { t.world.Destroy(t.box->gameObject()); },
     [](LayoutKeptTest& t) {
       EXPECT_EQ(t.Hit({240, 400}), t.panel->gameObject());
     }},
    {"graphic destroyed", [](LayoutKeptTest& t) { t.world.Destroy(t.box); },
     [](LayoutKeptTest& t) {
       EXPECT_EQ(t.Hit({240, 400}), t.panel->gameObject());
     }},
    {"re-parented", [](LayoutKeptTest& t) { t.box->gameObject()->SetParent(t.label->gameObject()); },
     [](LayoutKeptTest& t) {
       EXPECT_EQ(RT(t.box)->ScreenRect(), (Rect{190, 480, 100, 100}));
     }},
    {"reordered", [](LayoutKeptTest& t) { t.box->gameObject()->SetSiblingIndex(9); },
     [](LayoutKeptTest& t) {
       ASSERT_EQ(t.panel->gameObject()->Children().back(), t.box->gameObject());
       // Drawn in the new order: the box's quad now comes after the label's glyphs.
       ASSERT_FALSE(t.list.vertices.empty());
       EXPECT_EQ(t.list.vertices.back().mode, 2) << "the last thing drawn is the box";
       EXPECT_LE(t.list.vertices.back().y, 450);
     }},
    {"screen size",
     [](LayoutKeptTest& t) {
       t.platform.SetScreenSize({960, 1600});
     },
     [](LayoutKeptTest& t) {
       EXPECT_EQ(RT(t.box)->ScreenRect(), (Rect{380, 700, 200, 200}));
     }},
    {"canvas scaling",
     [](LayoutKeptTest& t) {
       t.canvas->referenceResolution = {240, 400};
     },
     [](LayoutKeptTest& t) {
       EXPECT_EQ(RT(t.box)->ScreenRect(), (Rect{140, 300, 200, 200}));
     }},
    {"mask added", [](LayoutKeptTest& t) { t.panel->gameObject()->AddComponent<RectMask>(); },
     [](LayoutKeptTest& t) {
       EXPECT_EQ(t.Hit({120, 400}), nullptr) << "the box is clipped to the panel";
     },
     [](LayoutKeptTest& t) {
       RT(t.box)->SetSizeDelta({400, 100});
     }},
    {"mask off", [](LayoutKeptTest& t) { t.panel->gameObject()->GetComponent<RectMask>()->SetEnabled(false); },
     [](LayoutKeptTest& t) {
       EXPECT_EQ(t.Hit({120, 400}), t.box->gameObject());
     },
     [](LayoutKeptTest& t) {
       RT(t.box)->SetSizeDelta({400, 100});
       t.panel->gameObject()->AddComponent<RectMask>();
     }},
};

TEST_P(EachChange, IsLaidOutOnceInTheNextFrame) {
  const Change& c = kChanges[GetParam()];
  SCOPED_TRACE(c.name);
  if (c.prepare) {
    c.prepare(*this);
    LayoutsInAFrame();
  }
  c.apply(*this);
  EXPECT_EQ(LayoutsInAFrame(), 1u);
  c.check(*this);
  EXPECT_EQ(LayoutsInAFrame(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Inputs, EachChange, ::testing::Range(0, static_cast<int>(std::size(kChanges))),
                         [](const ::testing::TestParamInfo<int>& p) {
                           std::string n;
                           for (char ch : kChanges[p.param].name)
                             n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

TEST_F(LayoutKeptTest, ASecondCanvasAndItsSortOrderAreLaidOut) {
  Canvas* popup = ui::CreateCanvas(world, "Popup", 5);
  Image* cover = ui::CreateImage(popup->gameObject(), "Cover", Color::White());
  RT(cover)->Stretch();
  EXPECT_EQ(LayoutsInAFrame(), 1u);
  EXPECT_EQ(Hit({240, 400}), cover->gameObject());
  popup->sortOrder = -1;
  EXPECT_EQ(LayoutsInAFrame(), 1u);
  EXPECT_EQ(Hit({240, 400}), box->gameObject());
  popup->gameObject()->SetActive(false);
  EXPECT_EQ(LayoutsInAFrame(), 1u);
  popup->sortOrder = 9;  // hidden: nothing to lay out
  EXPECT_EQ(LayoutsInAFrame(), 0u);
  EXPECT_EQ(Hit({240, 400}), box->gameObject());
  popup->gameObject()->SetActive(true);
  EXPECT_EQ(LayoutsInAFrame(), 1u);
  EXPECT_EQ(Hit({240, 400}), cover->gameObject());
  // The canvas switched off with its tree still shown: no longer laid out or hit.
  popup->SetEnabled(false);
  EXPECT_EQ(LayoutsInAFrame(), 1u);
  EXPECT_EQ(Hit({240, 400}), box->gameObject());
}

// A stack places its children from its settings and from which of them are shown,
// graphics or not.
TEST_F(LayoutKeptTest, AStackFollowsItsSettingsAndItsShownChildren) {
  RectTransform* spacer = ui::CreateRect(panel->gameObject(), "Spacer");  // no graphic
  spacer->gameObject()->SetSiblingIndex(0);
  spacer->SetSizeDelta({10, 50});
  auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
  EXPECT_EQ(LayoutsInAFrame(), 1u);
  EXPECT_EQ(LayoutsInAFrame(), 0u) << "placing the children asks for no second layout";
  EXPECT_EQ(RT(box)->ScreenRect().yMax(), 550 - 50);
  group->spacing = 10;
  EXPECT_EQ(LayoutsInAFrame(), 1u);
  EXPECT_EQ(RT(box)->ScreenRect().yMax(), 550 - 50 - 10);
  spacer->gameObject()->SetActive(false);
  EXPECT_EQ(LayoutsInAFrame(), 1u);
  EXPECT_EQ(RT(box)->ScreenRect().yMax(), 550) << "the box moves up into the hidden spacer's place";
  spacer->gameObject()->SetActive(true);
  EXPECT_EQ(LayoutsInAFrame(), 1u);
  EXPECT_EQ(RT(box)->ScreenRect().yMax(), 550 - 50 - 10);
}

// What a graphic draws is read at every draw: a new text or font shows at once from
// the kept layout, with no layout of the rects.
TEST_F(LayoutKeptTest, ATextOrFontChangeIsDrawnFromTheKeptLayout) {
  ASSERT_EQ(GlyphCorners().size(), 2u * 4);  // "Hi"
  label->SetText("Hello");
  EXPECT_EQ(LayoutsInAFrame(), 0u);
  EXPECT_EQ(GlyphCorners().size(), 5u * 4);
  label->SetText("");
  EXPECT_EQ(LayoutsInAFrame(), 0u);
  EXPECT_TRUE(GlyphCorners().empty());

  label->SetText("Wide");
  Draw();
  const std::vector<Vec2> regular = GlyphCorners();
  label->font = StandardFont(FontScript::Latin, FontWeight::Bold);
  EXPECT_EQ(LayoutsInAFrame(), 0u);
  const std::vector<Vec2> bold = GlyphCorners();
  ASSERT_EQ(bold.size(), regular.size());
  EXPECT_GT(bold.back().x, regular.back().x) << "drawn in the wider bold face";
}

// A change made after the UI's frame step (a late update) is laid out before the draw,
// so the picture never shows a stale rect.
TEST_F(LayoutKeptTest, AChangeAfterTheFrameStepIsLaidOutBeforeTheDraw) {
  auto* mover = world.CreateObject("Mover")->AddComponent<LateMover>();
  mover->target = RT(box);
  mover->to = {0, 50};
  Frame();  // the frame step lays out nothing; the late update moves the box
  const uint64_t before = ui.LayoutCount();
  Draw();
  EXPECT_EQ(ui.LayoutCount() - before, 1u);
  EXPECT_EQ(RT(box)->ScreenRect(), (Rect{190, 400, 100, 100}));
  float top = 0;
  for (const UiVertex& v : list.vertices) top = std::max(top, v.y);
  EXPECT_EQ(top, 550) << "the panel and the moved box as drawn";
  EXPECT_EQ(LayoutsInAFrame(), 0u) << "the same position again is no change";
}

// A coasting scroll view moves its content every frame: each frame, drawn too, lays
// out once, with the content where it now is; at rest, none.
TEST_F(LayoutKeptTest, ACoastingScrollViewIsLaidOutOncePerFrameUntilItRests) {
  RectTransform* content = nullptr;
  ScrollRect* view = ui::CreateScrollView(root, "List", false, true, &content);
  RT(view)->Place({0.5f, 0.5f}, {0, 0}, {200, 200});  // its viewport's top is at 500 - 4
  content->SetAnchors({0, 1}, {1, 1});
  content->SetSizeDelta({0, 1000});
  Image* row = ui::CreateImage(content->gameObject(), "Row", Color::White());
  RT(row)->Place({0.5f, 1}, {0, -50}, {100, 40});
  LayoutsInAFrame();
  auto frame = [&](auto feed) {
    Input::BeginFrame();
    feed();
    Frame();
    Draw();
  };
  const Vec2 c{240, 400};
  frame([&] { Input::PointerPress(c); });
  for (int i = 1; i <= 6; ++i) frame([&] { Input::PointerMove(c + Vec2{0, 15.0f * i}); });
  frame([&] { Input::PointerRelease(c + Vec2{0, 90}); });
  int coasting = 0;
  for (; coasting < 600 && view->Velocity().y != 0; ++coasting) {
    const uint64_t before = ui.LayoutCount();
    frame([] {});
    EXPECT_LE(ui.LayoutCount() - before, 1u) << "frame " << coasting;
    EXPECT_NEAR(RT(row)->ScreenRect().yMax(), 496 + view->ContentPosition().y - 50, 1e-3f) << "frame " << coasting;
  }
  EXPECT_GT(coasting, 10) << "it coasted";
  EXPECT_EQ(view->Velocity().y, 0) << "and came to rest";
  EXPECT_EQ(LayoutsInAFrame(), 0u);
}

// Buttons and sliders follow their plain fields every frame without a layout of
// their own: a button's interactable flag, a slider's fill.
TEST_F(LayoutKeptTest, WidgetsFollowTheirFieldsEveryFrame) {
  Button* b = ui::CreateButton(root, "Button", "OK", nullptr, Color::White());
  Slider* s = ui::CreateSlider(root, "Slider", Color::White(), Color::White(), Color::White());
  RT(s)->Place({0, 0}, {100, 100}, {200, 20});
  RT(s)->SetPivot({0, 0});
  EXPECT_EQ(LayoutsInAFrame(), 1u);
  Graphic* face = b->gameObject()->GetComponent<Graphic>();
  EXPECT_EQ(face->Tint(), b->normalColor);
  b->interactable = false;
  EXPECT_EQ(LayoutsInAFrame(), 0u);
  EXPECT_EQ(face->Tint(), b->disabledColor);
  s->SetValue(0.25f);
  EXPECT_EQ(LayoutsInAFrame(), 1u);
  EXPECT_EQ(s->fillRect->ScreenRect().width, 50);
}

}  // namespace
