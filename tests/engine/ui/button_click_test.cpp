// A button's click: what it calls may destroy the button or change its calls, and a
// tap in play allocates nothing once the button has been clicked before.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/widgets.h"
#include "tests/support/allocation_counter.h"

namespace {

using namespace engine;

class Counter : public BehaviourT<Counter> {
 public:
  int clicks = 0;
  static void RegisterMethods(MethodTable<Counter>& t) { t.Add("Clicked", &Counter::Clicked); }
  void Clicked() { ++clicks; }
};

class ButtonClick : public ::testing::Test {
 protected:
  World world;
  GameObject* root = ui::CreateCanvas(world, "Canvas")->gameObject();
  Counter* counter = world.CreateObject("Page")->AddComponent<Counter>();
  Button* button = nullptr;

  void SetUp() override {
    Input::Reset();
    button = ui::CreateButton(root, "Button", "OK", nullptr, Color::White());
    button->gameObject()->GetComponent<RectTransform>()->Place({0, 0}, {200, 300}, {100, 50});
    button->AddClick(counter->gameObject(), "Clicked");
  }
  void TearDown() override { Input::Reset(); }
  void Tap() {
    Input::BeginFrame();
    Input::PointerPress({200, 300});
    world.Step(1 / 60.0f);
    Input::BeginFrame();
    Input::PointerRelease({200, 300});
    world.Step(1 / 60.0f);
  }
};

TEST_F(ButtonClick, AgainATapAllocatesNothing) {
  int listened = 0;
  button->listeners.push_back([&listened] { ++listened; });
  Tap();  // the first click makes the room its copies use
  Tap();
  ASSERT_EQ(counter->clicks, 2);
  const long before = testing_support::Allocations();
  Tap();
  button->Click();
  EXPECT_EQ(testing_support::Allocations() - before, 0);
  EXPECT_EQ(counter->clicks, 4);
  EXPECT_EQ(listened, 4);
}

TEST_F(ButtonClick, ACallThatDestroysTheButtonLetsTheRestRun) {
  Ref<Button> ref(button);
  button->listeners.push_back([this] { world.Destroy(button->gameObject()); });
  button->listeners.push_back([this] { ++counter->clicks; });
  button->Click();  // outside a frame, so the button's memory goes at once
  EXPECT_FALSE(ref);
  EXPECT_EQ(counter->clicks, 2);
}

TEST_F(ButtonClick, CallsAddedDuringAClickRunFromTheNext) {
  int added = 0;
  button->listeners.push_back([this, &added] {
    if (button->listeners.size() < 3) button->listeners.push_back([&added] { ++added; });
  });
  button->Click();
  EXPECT_EQ(added, 0);
  button->Click();
  EXPECT_EQ(added, 1);
  EXPECT_EQ(counter->clicks, 2);
}

}  // namespace
