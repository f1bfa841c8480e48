// The shared helpers of Modules and the restoring of its start values.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/state/modules.h"

namespace bruvask_test {
namespace {

using bruvask::Modules;
using bruvask::StatusGame;

// Each character adds its code minus 48 to ten times the value so far, whether or not it is a
// digit. "1a" gives 10 + (97 - 48) = 59, and "-5" gives -3 * 10 + 5 = -25, as '-' has code 45.
// Large numbers wrap at 32 bits: 4294967296 is 2^32 and comes out as 0.
TEST(IntParseFast, DigitsWithoutValidation) {
  struct Case {
    const char* text;
    int value;
  };
  for (const Case& c : {Case{"", 0}, Case{"12", 12}, Case{"1a", 59}, Case{"007", 7}, Case{"16777216", 16777216},
                        Case{"2147483647", INT_MAX}, Case{"2147483648", INT_MIN}, Case{"4294967296", 0},
                        Case{"-5", -25}}) {
    EXPECT_EQ(Modules::IntParseFast(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(SecondsToTimePerFrame, WholeStepsRoundedUp) {
  // The function takes no world, yet its result follows this one's fixedDeltaTime, so a world has
  // to exist before the first call. The 150 steps for 3 seconds come from a step of 0.02.
  engine::World world;
  EXPECT_EQ(Modules::SecondsToTimePerFrame(0), 0);
  EXPECT_EQ(Modules::SecondsToTimePerFrame(3), 150);
  EXPECT_EQ(Modules::SecondsToTimePerFrame(1), 50);
  world.GetTime().fixedDeltaTime = 0.03f;
  EXPECT_EQ(Modules::SecondsToTimePerFrame(1), 34);
  // 0.03f is slightly below 0.03, so in double 3 / 0.03f is just over 100 and rounding up would
  // give 101. Getting 100 depends on the quotient being rounded to float, or on a tolerance.
  EXPECT_EQ(Modules::SecondsToTimePerFrame(3), 100);
}

// A small tree where the name "Bone" occurs at every depth, the root included, so a search that
// tests its starting object or visits the levels in another order returns a different object.
class TreeTest : public ::testing::Test {
 protected:
  // root ─ a ─ a1 "Bone"
  //      │   └ a2
  //      └ b "Bone" ─ b1 "Bone"
  void SetUp() override {
    root = world.CreateObject("Bone");
    a = world.CreateObject("a", root);
    a1 = world.CreateObject("Bone", a);
    a2 = world.CreateObject("a2", a);
    b = world.CreateObject("Bone", root);
    b1 = world.CreateObject("Bone", b);
  }
  engine::World world;
  engine::GameObject *root, *a, *a1, *a2, *b, *b1;
};

TEST_F(TreeTest, GetChildGameObjectIsDepthFirstAndSkipsTheObjectItself) {
  // a1 lies deeper than b but is found first, because the whole subtree of a is searched before
  // its sibling b. A breadth-first search would return b.
  EXPECT_EQ(Modules::GetChildGameObject(root, "Bone"), a1);
  EXPECT_EQ(Modules::GetChildGameObject(b, "Bone"), b1);
  EXPECT_EQ(Modules::GetChildGameObject(b1, "Bone"), nullptr);
  EXPECT_EQ(Modules::GetChildGameObject(root, "a2"), a2);
  EXPECT_EQ(Modules::GetChildGameObject(root, "missing"), nullptr);
  EXPECT_EQ(Modules::GetChildGameObject(nullptr, "Bone"), nullptr);
  a->SetActive(false);  // hidden children are still found
  EXPECT_EQ(Modules::GetChildGameObject(root, "a2"), a2);
}

TEST_F(TreeTest, SetLayerOnOneObjectOrTheWholeTree) {
  int hero = engine::Layers::Define("ZVB-Hero");
  Modules::SetLayer(a, "ZVB-Hero", false);
  EXPECT_EQ(a->Layer(), hero);
  // Without the recursive flag the child keeps layer 0, the layer new objects start on.
  EXPECT_EQ(a1->Layer(), 0);
  Modules::SetLayer(root, "ZVB-Hero", true);
  for (auto* g : {root, a, a1, a2, b, b1}) EXPECT_EQ(g->Layer(), hero) << g->Name();
}

TEST_F(TreeTest, SetLayerWithAnUnknownNameLeavesTheTreeAndLogs) {
  engine::LogCapture log;
  Modules::SetLayer(root, "No Such Layer", true);
  EXPECT_EQ(root->Layer(), 0);
  // The deepest object is checked as well, since the call asks for the whole tree and must not
  // change part of it.
  EXPECT_EQ(b1->Layer(), 0);
  EXPECT_TRUE(log.Contains("No Such Layer", engine::LogLevel::Error));
}

// Stands in for the button look of the menu page: counts Disable calls.
class FakeButtonLook : public engine::BehaviourT<FakeButtonLook> {
 public:
  int disabled = 0;
  void Disable() { ++disabled; }
  // Modules cannot know this test's own type, so it has to reach Disable through the name
  // registered here. Without the entry the counter would stay at 0.
  static void RegisterMethods(engine::MethodTable<FakeButtonLook>& t) { t.Add("Disable", &FakeButtonLook::Disable); }
};

TEST_F(TreeTest, ShareVideoButtonIsPutInItsDisabledLook) {
  auto* look = a->AddComponent<FakeButtonLook>();
  Modules::SetStatusButShareVideo(a);
  EXPECT_EQ(look->disabled, 1);
  engine::LogCapture log;
  Modules::SetStatusButShareVideo(b);  // no look: logged, nothing else
  Modules::SetStatusButShareVideo(nullptr);
  // The single error comes from b, which has no look to disable; the null object is passed over
  // without a log entry.
  EXPECT_EQ(log.CountErrors(), 1);
}

// Sets fields of several types away from their start values, then expects the exact start values
// back. Exact float comparison works because the values are assigned constants, not results of
// arithmetic.
TEST(RestoreInitialValues, PutsBackTheProcessStartValues) {
  Modules::totalKey = 99;
  Modules::totalScore = 5;
  Modules::speedGame = 3;
  Modules::statusGame = StatusGame::over;
  Modules::listHeroUnlock = {"001", "002"};
  Modules::timeUseSkis = {1, 1};
  Modules::nextPageOpenBox = "x";
  Modules::colorListLine = engine::Color::Black();
  Modules::RestoreInitialValues();
  EXPECT_EQ(Modules::totalKey, 10);
  EXPECT_EQ(Modules::totalScore, 100.0f);
  EXPECT_EQ(Modules::speedGame, 0.78f);
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  // The list is replaced, not added to: "002" must be gone and "001" present once.
  EXPECT_EQ(Modules::listHeroUnlock, std::vector<std::string>{"001"});
  EXPECT_EQ(Modules::timeUseSkis, (engine::Vec2{10, 12}));
  EXPECT_EQ(Modules::nextPageOpenBox, "ShowAchievement");
  EXPECT_EQ(Modules::colorListLine, (engine::Color{235 / 255.0f, 235 / 255.0f, 235 / 255.0f, 1}));
  EXPECT_EQ(Modules::RateLink, "https://play.google.com/store/apps/details?id=com.bruvask.runner");
}

}  // namespace
}  // namespace bruvask_test
