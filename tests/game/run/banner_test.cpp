// The bonus-road banner: both lines in the player's language with the orange
// gradient, its swoop played, and gone again at the next run.
#include "engine/anim/animator.h"
#include "engine/ui/text.h"
#include "game/text/qelto_localization.h"
#include "tests/game/run/run_fixture.h"

namespace {

using bruvask::Modules;
using bruvask::QeltoLocalization;

class BonusBanner : public testing_support::RunFixture {};

TEST_F(BonusBanner, ShowsBothLinesInTheLanguageAndHidesAtTheNextRun) {
  engine::GameObject* banner = Modules::panelTextEffectBonus.Get();
  ASSERT_NE(banner, nullptr);
  ASSERT_GE(banner->Children().size(), 2u);
  // The upper and lower lines are found by position, not by name: the banner's second child holds
  // them, as its first two children. Reordering those objects makes the test read the wrong texts,
  // and the size checks stop it before an index runs past the end.
  engine::GameObject* lines = banner->Children()[1];
  ASSERT_GE(lines->Children().size(), 2u);
  auto* up = lines->Children()[0]->GetComponent<engine::Text>();
  auto* down = lines->Children()[1]->GetComponent<engine::Text>();
  // The language number indexes the localized tables directly. The second pass also starts a run
  // after the banner has been shown once, so it must be hidden again by then.
  for (int lang : {0, 3}) {
    SCOPED_TRACE(lang);
    StartRun();
    EXPECT_FALSE(banner->ActiveInHierarchy());
    Modules::indexLanguage = lang;
    Modules::ShowMessageBonusRoad(2);
    EXPECT_TRUE(banner->ActiveInHierarchy());
    EXPECT_EQ(up->text, QeltoLocalization::playBonus[static_cast<size_t>(lang)]);
    EXPECT_EQ(down->text, QeltoLocalization::playRoad[static_cast<size_t>(lang)]);
    for (const engine::Text* t : {up, down}) {
      EXPECT_NEAR(t->gradientEnd.g, 0.59f, 1e-6);
      EXPECT_NEAR(t->gradientEnd.b, 0, 1e-6);
    }
    EXPECT_EQ(banner->GetComponent<engine::Animator>()->CurrentStateName(), "TextEffectBonusRoadRun");
    Seconds(0.5f);
    EXPECT_TRUE(banner->ActiveInHierarchy()) << "still swooping";
    Page()->ResetGame();
    Frames(1);
    // The banner's own flag is checked here, since a hidden parent alone would already make
    // ActiveInHierarchy false.
    EXPECT_FALSE(banner->ActiveSelf());
  }
}

}  // namespace
