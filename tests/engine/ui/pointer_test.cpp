// Pointer routing with scripted input: buttons, a touch surface under them, held
// calls every frame, drags taken by scroll views and sliders.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

// Feeds scripted pointer and key input to the engine frame by frame and checks which calls and
// widget states come out. The fixture builds a canvas and a Journal, which registers its methods
// by name so that buttons and touch surfaces, given just a target object and a method name, can
// call it. Those calls land in one ordered list that the tests compare. The input helpers open an
// input frame, feed at most one event and then step the world, since edges such as pointer down
// last one frame. Input is static and outlives a test, so the fixture resets it on both sides.
class Journal : public BehaviourT<Journal> {
 public:
  std::vector<std::string> calls;
  int lastArg = 0;
  // The strings are what widgets are given to call (onDown = "Down", AddClick with "Clicked"), so
  // a name changed here must change there too.
  static void RegisterMethods(MethodTable<Journal>& t) {
    t.Add("Down", &Journal::Down);
    t.Add("Held", &Journal::Held);
    t.Add("Up", &Journal::Up);
    t.Add("Clicked", &Journal::Clicked);
  }
  void Down() { calls.push_back("down"); }
  void Held() { calls.push_back("held"); }
  void Up() { calls.push_back("up"); }
  void Clicked(int v) {
    lastArg = v;
    calls.push_back("click");
  }
  // Ignores order; tests that care about the sequence compare calls itself.
  int Count(const std::string& s) const { return static_cast<int>(std::count(calls.begin(), calls.end(), s)); }
};

class PointerTest : public ::testing::Test {
 protected:
  // Must stay declared before root and journal: members are initialised in declaration order, and
  // both initialisers create objects in this world.
  World world;
  GameObject* root = ui::CreateCanvas(world, "Canvas")->gameObject();
  Journal* journal = world.CreateObject("Page")->AddComponent<Journal>();

  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }

  void Frame() { world.Step(1 / 60.0f); }
  // BeginFrame has to come first. It ends the previous frame's edges, so a press fed before it
  // would lose its down edge before the world stepped.
  void Press(Vec2 p) {
    Input::BeginFrame();
    Input::PointerPress(p);
    Frame();
  }
  void Move(Vec2 p) {
    Input::BeginFrame();
    Input::PointerMove(p);
    Frame();
  }
  void Release(Vec2 p) {
    Input::BeginFrame();
    Input::PointerRelease(p);
    Frame();
  }
  // A pointer that is down stays down through an idle frame, so this also stands for holding
  // still.
  void Idle() {
    Input::BeginFrame();
    Frame();
  }
  // The anchor is the canvas corner {0, 0}, so centre is measured from there. With a 100 by 50
  // button at {200, 300}, a release at {205, 302} is still over it and one at {200, 600} is not.
  Button* MakeButton(Vec2 centre) {
    Button* b = ui::CreateButton(root, "Button", "OK", nullptr, Color::White());
    b->gameObject()->GetComponent<RectTransform>()->Place({0, 0}, centre, {100, 50});
    b->AddClick(journal->gameObject(), "Clicked", 7);
    return b;
  }
  PointerTrigger* MakeSurface() {
    // The clear colour does not stop it from taking the pointer: the tests below expect its calls.
    Image* s = ui::CreateImage(root, "TouchSurface", Color::Clear());
    s->gameObject()->GetComponent<RectTransform>()->Stretch();
    s->gameObject()->SetSiblingIndex(0);  // beneath everything
    auto* t = s->gameObject()->AddComponent<PointerTrigger>();
    t->target = journal->gameObject();
    t->onDown = "Down";
    t->onHeld = "Held";
    t->onUp = "Up";
    return t;
  }
};

TEST_F(PointerTest, PressAndReleaseOverAButtonClicksWithItsArgument) {
  MakeButton({200, 300});
  Idle();
  Press({200, 300});
  // The click belongs to the release, so the press alone must leave the journal empty.
  EXPECT_TRUE(journal->calls.empty());
  Release({205, 302});
  EXPECT_EQ(journal->Count("click"), 1);
  EXPECT_EQ(journal->lastArg, 7);
}

TEST_F(PointerTest, ReleasingOffTheButtonDoesNotClick) {
  Button* b = MakeButton({200, 300});
  Idle();
  Press({200, 300});
  EXPECT_TRUE(b->IsPressed());
  Move({200, 600});
  Release({200, 600});
  EXPECT_EQ(journal->Count("click"), 0);
  EXPECT_FALSE(b->IsPressed());
}

TEST_F(PointerTest, PressedLookShowsOnlyWhileDownAndOver) {
  Button* b = MakeButton({200, 300});
  Graphic* g = b->gameObject()->GetComponent<Graphic>();
  Idle();
  EXPECT_EQ(g->Tint(), b->normalColor);
  Press({200, 300});
  // A second frame with the pointer still down: the pressed look must last beyond the frame of the
  // press.
  Idle();
  EXPECT_EQ(g->Tint(), b->pressedColor);
  // The button is still held here, but the pointer has left it, and the look needs both.
  Move({400, 700});
  EXPECT_EQ(g->Tint(), b->normalColor);
  Release({400, 700});
  b->interactable = false;
  Idle();
  EXPECT_EQ(g->Tint(), b->disabledColor);
}

TEST_F(PointerTest, ADisabledButtonDoesNotClick) {
  Button* b = MakeButton({200, 300});
  b->interactable = false;
  Idle();
  Press({200, 300});
  Release({200, 300});
  EXPECT_EQ(journal->Count("click"), 0);
}

TEST_F(PointerTest, TouchSurfaceBeneathButtonsGetsTheRest) {
  MakeSurface();
  MakeButton({200, 300});
  Idle();
  Press({400, 700});
  Move({410, 690});
  Idle();
  Release({420, 680});
  // One call per frame: the press gives "down", the move and the idle frame "held", the release
  // "up". Neither the press frame nor the release frame adds a "held".
  EXPECT_EQ(journal->calls, (std::vector<std::string>{"down", "held", "held", "up"}));
  journal->calls.clear();
  Press({200, 300});  // on the button: the surface hears nothing
  Release({200, 300});
  EXPECT_EQ(journal->calls, (std::vector<std::string>{"click"}));
}

TEST_F(PointerTest, ATapWithinOneFrameIsADownAndAnUp) {
  MakeSurface();
  Idle();
  // Written out because Press and Release would each open a frame of their own. Both edges must
  // reach the same step, and no "held" may come between them.
  Input::BeginFrame();
  Input::PointerPress({100, 100});
  Input::PointerRelease({100, 100});
  Frame();
  EXPECT_EQ(journal->calls, (std::vector<std::string>{"down", "up"}));
}

TEST_F(PointerTest, AScrollViewTakesTheDragFromAButtonInsideIt) {
  RectTransform* content = nullptr;
  ScrollRect* sr = ui::CreateScrollView(root, "List", false, true, &content);
  sr->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 200});
  // Both anchors lie on the view's top edge and span its full width, so a size delta of {0, 600}
  // means full width and 600 high.
  content->SetAnchorMin({0, 1});
  content->SetAnchorMax({1, 1});
  content->SetSizeDelta({0, 600});
  Button* b = ui::CreateButton(content->gameObject(), "Item", "Item", nullptr, Color::White());
  b->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -50}, {150, 60});
  b->AddClick(journal->gameObject(), "Clicked", 1);
  Idle();
  // Read after the idle frame, from the nested rects, so the press lands on the item wherever the
  // view puts it.
  Vec2 on = b->gameObject()->GetComponent<RectTransform>()->ScreenRect().Center();
  Press(on);
  EXPECT_TRUE(b->IsPressed());
  Move(on + Vec2{0, 40});  // past the threshold: a scroll
  EXPECT_FALSE(b->IsPressed());
  EXPECT_TRUE(sr->IsDragging());
  Move(on + Vec2{0, 80});
  // The drag starts where it took over, so the content has moved the rest of the way.
  EXPECT_NEAR(sr->ContentPosition().y, 40, 1e-3f);
  Release(on + Vec2{0, 80});
  EXPECT_EQ(journal->Count("click"), 0);
}

TEST_F(PointerTest, ScrollCoastsAfterReleaseAndSpringsBackPastTheEnd) {
  RectTransform* content = nullptr;
  ScrollRect* sr = ui::CreateScrollView(root, "List", false, true, &content);
  Image* bg = sr->gameObject()->GetComponent<Image>();
  bg->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 200});
  content->SetAnchorMin({0, 1});
  content->SetAnchorMax({1, 1});
  content->SetSizeDelta({0, 1000});
  Idle();
  Vec2 c = bg->gameObject()->GetComponent<RectTransform>()->ScreenRect().Center();
  Press(c);
  // Six moves of 15 in steps of 1/60 s make a steady drag of about 900 units a second.
  for (int i = 1; i <= 6; ++i) Move(c + Vec2{0, 15.0f * i});
  // Same point as the last move, so the release frame adds no pointer travel of its own.
  Release(c + Vec2{0, 90});
  const float atRelease = sr->ContentPosition().y;
  Idle();
  Idle();
  EXPECT_GT(sr->ContentPosition().y, atRelease) << "inertia carries it on";
  EXPECT_GT(sr->Velocity().y, 0);
  // 600 frames are ten seconds. The check after them is for exactly 0, so the velocity has to stop
  // and not just shrink towards it.
  for (int i = 0; i < 600; ++i) Idle();
  EXPECT_EQ(sr->Velocity().y, 0) << "it comes to rest";
  // Pull past the top end: it comes back to the start.
  sr->SetContentPosition({0, -120});
  for (int i = 0; i < 120; ++i) Idle();
  EXPECT_NEAR(sr->ContentPosition().y, 0, 0.5f);
  // Normalised y runs against the content position: 1 at the top end, where the content is at 0,
  // and 0 at the bottom end, where it is at 808.
  EXPECT_NEAR(sr->NormalizedPosition().y, 1, 1e-3f);
  sr->SetNormalizedPosition({0, 0});  // the bottom end: content height less the view's (200 - 2 * 4)
  Idle();
  EXPECT_NEAR(sr->ContentPosition().y, 1000 - 192, 0.5f);
  EXPECT_NEAR(sr->NormalizedPosition().y, 0, 1e-3f);
}

TEST_F(PointerTest, SliderFollowsThePointerAndReports) {
  Slider* s = ui::CreateSlider(root, "Volume", Color::White(), Color::White(), Color::White());
  s->gameObject()->GetComponent<RectTransform>()->Place({0, 0}, {100, 100}, {200, 20});
  // With the pivot in its corner the slider runs from x = 100 to 300. A pointer at 150 gives 50 /
  // 200 = 0.25, one at 250 gives 0.75, and one at 400 is clamped to 1.
  s->gameObject()->GetComponent<RectTransform>()->SetPivot({0, 0});
  std::vector<float> seen;
  s->onValueChanged = [&](float v) { seen.push_back(v); };
  Idle();
  Press({150, 110});
  EXPECT_NEAR(s->Value(), 0.25f, 1e-3f);
  Move({250, 112});
  Move({400, 112});  // past the end: clamped
  Release({400, 112});
  EXPECT_FLOAT_EQ(s->Value(), 1);
  // One report each for the press and the two moves. The release repeats the last position, so it
  // changes nothing and reports nothing. ASSERT stops the test before seen[1] is read from a
  // shorter list.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NEAR(seen[1], 0.75f, 1e-3f);
  RectTransform* fill = s->fillRect.Get();
  EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1);
  s->SetValue(1);  // no change, no report
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(PointerTest, DestroyingThePressedButtonMidPressIsSafe) {
  MakeSurface();
  Button* b = MakeButton({200, 300});
  Idle();
  Press({200, 300});
  // Destroyed between press and release, so the frames that follow must not click through the
  // button remembered from the press.
  world.Destroy(b->gameObject());
  Move({201, 301});
  Release({201, 301});
  EXPECT_EQ(journal->Count("click"), 0);
}

TEST_F(PointerTest, ApplicationFocusReachesBehaviours) {
  class Listener : public BehaviourT<Listener> {
   public:
    int lost = 0, paused = 0;
    static void RegisterMethods(MethodTable<Listener>& t) {
      t.Add("OnApplicationFocus", &Listener::OnApplicationFocus);
      t.Add("OnApplicationPause", &Listener::OnApplicationPause);
    }
    // Counts losses only; a focus gain leaves the number as it was.
    void OnApplicationFocus(bool f) { lost += f ? 0 : 1; }
    void OnApplicationPause(bool p) { paused += p ? 1 : 0; }
  };
  auto* l = world.CreateObject("Parent")->AddComponent<Listener>();
  auto* child = world.CreateObject("Child", l->gameObject())->AddComponent<Listener>();
  auto* hidden = world.CreateObject("Hidden")->AddComponent<Listener>();
  // An inactive object must be passed over, while the child of an active one is reached exactly
  // once.
  hidden->gameObject()->SetActive(false);
  BroadcastApplicationFocus(world, false);
  BroadcastApplicationPause(world, true);
  EXPECT_EQ(l->lost, 1);
  EXPECT_EQ(child->lost, 1);
  EXPECT_EQ(child->paused, 1);
  EXPECT_EQ(hidden->lost, 0);
}

TEST(InputTest, EdgesLastOneFrameAndFocusLossReleasesEverything) {
  Input::Reset();
  Input::BeginFrame();
  Input::SetKey(Key::Escape, true);
  Input::PointerPress({5, 6});
  EXPECT_TRUE(Input::BackPressed());
  EXPECT_TRUE(Input::PointerDown());
  // A new frame ends the edges but keeps the state: Escape and the pointer are still down, yet no
  // longer newly pressed.
  Input::BeginFrame();
  EXPECT_FALSE(Input::BackPressed());
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  EXPECT_TRUE(Input::PointerHeld());
  EXPECT_FALSE(Input::PointerDown());
  // Takes effect at once, within the frame. Held keys and the pointer are let go and also give
  // their up edges, so code waiting for a release still gets one.
  Input::SetFocus(false);
  EXPECT_TRUE(Input::FocusChanged());
  EXPECT_FALSE(Input::GetKey(Key::Escape));
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  EXPECT_FALSE(Input::PointerHeld());
  EXPECT_TRUE(Input::PointerUp());
  Input::BeginFrame();
  Input::SetMinimized(true);
  EXPECT_TRUE(Input::IsMinimized());
  EXPECT_TRUE(Input::FocusChanged());
  // A plain TEST has no fixture to clean up after it, so it clears the shared state itself.
  Input::Reset();
}

}  // namespace
