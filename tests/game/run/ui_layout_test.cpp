// The game's UI is laid out only when it changes: steady frames in the menu and in a
// run lay out nothing, and what the player changes (a pop-up shown and hidden, the
// screen resized, the language switched) is laid out in time for the next press and
// the next picture, which match what a fresh layout gives.
#include <vector>

#include "engine/render/render_frame.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/text/qelto_localization.h"
#include "tests/game/run/run_fixture.h"

namespace {

using bruvask::Modules;
using engine::GameObject;
using engine::Vec2;

class UiLayoutInGame : public testing_support::RunFixture {
 protected:
  engine::UiSystem& Ui() { return engine::UiSystem::Of(host->World()); }
  engine::ScreenSize Screen() { return host->Platform().GetScreenSize(); }
  static Vec2 Centre(GameObject* g) { return g->GetComponent<engine::RectTransform>()->ScreenRect().Center(); }

  uint64_t LayoutsOver(int frames) {
    const uint64_t before = Ui().LayoutCount();
    Frames(frames);
    return Ui().LayoutCount() - before;
  }
  // The object hit at points all over the screen.
  std::vector<GameObject*> Hits() {
    std::vector<GameObject*> out;
    const engine::ScreenSize s = Screen();
    for (int y = 5; y < s.height; y += 20)
      for (int x = 5; x < s.width; x += 20) out.push_back(Ui().Raycast({float(x), float(y)}));
    return out;
  }
  engine::UiDrawList Draw() {
    engine::UiDrawList list;
    Ui().BuildDrawList(Screen().width, Screen().height, list);
    return list;
  }
  static bool Same(const engine::UiDrawList& a, const engine::UiDrawList& b) {
    if (a.vertices.size() != b.vertices.size() || a.batches.size() != b.batches.size()) return false;
    for (size_t i = 0; i < a.vertices.size(); ++i) {
      const engine::UiVertex &p = a.vertices[i], &q = b.vertices[i];
      if (p.x != q.x || p.y != q.y || p.u != q.u || p.v != q.v || p.color != q.color || p.mode != q.mode) return false;
    }
    return true;
  }
  // The picture and the presses from the kept layout are those of a fresh one, and
  // drawing it needed no layout.
  void ExpectKeptLayoutIsCurrent() {
    const uint64_t before = Ui().LayoutCount();
    const engine::UiDrawList kept = Draw();
    EXPECT_EQ(Ui().LayoutCount(), before) << "the draw used the frame's layout";
    const std::vector<GameObject*> keptHits = Hits();
    Ui().Layout(Screen().width, Screen().height);
    EXPECT_TRUE(Same(kept, Draw())) << "the kept layout draws what a fresh one does";
    EXPECT_EQ(Hits(), keptHits) << "and presses land where they would";
  }
};

TEST_F(UiLayoutInGame, SteadyFramesInTheMenuAndInARunLayOutNothing) {
  EXPECT_EQ(LayoutsOver(120), 0u) << "the menu, idle";
  ExpectKeptLayoutIsCurrent();
  StartRun();
  Seconds(1);
  const float score = Modules::scorePlayer;
  EXPECT_EQ(LayoutsOver(600), 0u) << "ten seconds of running, the score counting up";
  EXPECT_GT(Modules::scorePlayer, score);
  ExpectKeptLayoutIsCurrent();
}

TEST_F(UiLayoutInGame, APopUpShownAndHiddenIsLaidOutForTheNextPress) {
  StartRun();
  const uint64_t before = Ui().LayoutCount();
  Tap(Centre(Page()->buttonPause));
  Frame();
  ASSERT_TRUE(Page()->mesPauseGame->ActiveInHierarchy());
  EXPECT_GT(Ui().LayoutCount(), before);
  ExpectKeptLayoutIsCurrent();
  EXPECT_EQ(LayoutsOver(30), 0u) << "the card, standing";
  GameObject* resume = Page()->mesPauseGame->FindChild("ButtonContinue");
  ASSERT_NE(resume, nullptr);
  Tap(Centre(resume));
  EXPECT_FALSE(Page()->mesPauseGame->ActiveInHierarchy()) << "the card's own button took the press";
  EXPECT_TRUE(Page()->mesCountTime->ActiveInHierarchy());
  Frame();
  ExpectKeptLayoutIsCurrent();
}

TEST_F(UiLayoutInGame, AResizedScreenIsLaidOutBeforeTheNextPress) {
  StartRun();
  const engine::Rect small = Page()->buttonPause->GetComponent<engine::RectTransform>()->ScreenRect();
  host->Platform().SetScreenSize({720, 1200});
  EXPECT_EQ(LayoutsOver(1), 1u);
  const engine::Rect large = Page()->buttonPause->GetComponent<engine::RectTransform>()->ScreenRect();
  EXPECT_FLOAT_EQ(large.width, small.width * 1.5f);
  EXPECT_FLOAT_EQ(large.Center().x, small.Center().x * 1.5f);
  ExpectKeptLayoutIsCurrent();
  Tap(large.Center());
  Frame();
  EXPECT_TRUE(Page()->mesPauseGame->ActiveInHierarchy()) << "the press at the button's new place pauses";
}

// A language change gives labels new texts and fonts: what they draw, not where they
// sit, so the next picture shows it from the kept layout.
TEST_F(UiLayoutInGame, ALanguageChangeIsDrawnAtOnce) {
  Frame();
  const engine::UiDrawList english = Draw();
  constexpr int kJapanese = 7;
  Modules::indexLanguage = kJapanese;
  Page()->ChangeAllLanguage();
  EXPECT_EQ(LayoutsOver(1), 0u);
  EXPECT_EQ(Page()->textTapToPlay->text, bruvask::QeltoLocalization::menuTapToPlay[kJapanese]);
  EXPECT_FALSE(Same(Draw(), english)) << "the menu's labels are drawn in Japanese";
  ExpectKeptLayoutIsCurrent();
}

}  // namespace
