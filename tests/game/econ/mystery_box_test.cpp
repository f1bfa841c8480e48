// The mystery box: its odds over many seeded draws, the prize amounts, taps locked
// while it opens, and boxes that are never lost (bought and quit, or taken home from
// pause).
#include <array>
#include <string>

#include "engine/core/random.h"
#include "game/ui/pop_pause_game.h"
#include "tests/game/econ/econ_fixture.h"

using bruvask::Modules;
using bruvask::QeltoPageOpenMysteryBox;
using bruvask::TypePrize;

namespace {

// Checks the mystery box from its draw rules up to its place in the game. The static rules are
// tried on fixed numbers and seeded draws, and DrawAndPay is called directly for the amounts and
// limits. The remaining tests go through the pages: a purchase or a run's boxes raise
// totalBoxPending, the box page opens what is pending, and leaving it leads to the shop or the
// menu. Restart starts the game again on the same data folder, so what is read after it comes from
// the store.
class MysteryBoxTest : public testing_support::EconFixture {};

// Both ends of each band: 0-39, 40-59, 60-74, 75-89 and 90-99, which makes 40, 20, 15, 15 and 10
// draws in a hundred.
TEST_F(MysteryBoxTest, EachDrawFallsInItsKind) {
  struct Case {
    int r;
    TypePrize kind;
  };
  // clang-format off
  const Case cases[] = {{0, TypePrize::coins}, {39, TypePrize::coins}, {40, TypePrize::keys}, {59, TypePrize::keys},
                        {60, TypePrize::hoverboards}, {74, TypePrize::hoverboards}, {75, TypePrize::headStarts},
                        {89, TypePrize::headStarts}, {90, TypePrize::scoreBoosters}, {99, TypePrize::scoreBoosters}};
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(QeltoPageOpenMysteryBox::KindOfDraw(c.r), c.kind) << c.r;
  // Rounded to the nearest hundred, a half going to the even one, and never under 100: 250 is 2.5
  // hundreds and gives 200, 350 is 3.5 and gives 400, while 40 rounds to 0 and is raised to 100.
  for (auto [drawn, paid] : {std::pair{40, 100}, {250, 200}, {350, 400}, {1449, 1400}, {0, 100}})
    EXPECT_EQ(QeltoPageOpenMysteryBox::CoinPrize(drawn), paid) << drawn;
}

TEST_F(MysteryBoxTest, TheOddsHoldOverManySeededDraws) {
  // Indexed by the value of TypePrize, so this order must follow the enum's.
  const std::array<double, 5> share = {0.40, 0.20, 0.15, 0.15, 0.10};
  for (uint64_t seed : {1u, 77u, 2026u}) {
    engine::Random random(seed);
    std::array<int, 5> count{};
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i)
      ++count[static_cast<size_t>(QeltoPageOpenMysteryBox::KindOfDraw(random.Range(0, 100)))];
    // The seeds are fixed, so the result repeats. 0.012 of 20000 is 240 draws either way: coins
    // may come 7760 to 8240 times.
    for (size_t k = 0; k < 5; ++k)
      EXPECT_NEAR(static_cast<double>(count[k]) / kDraws, share[k], 0.012) << "kind " << k << ", seed " << seed;
  }
}

TEST_F(MysteryBoxTest, PrizesAreBankedCutToTheirLimitsAndSaved) {
  Modules::totalBoxPending = 40;
  // One below its limit of 10, with the boosters already at theirs of 7, so the cut is reached
  // within these 40 draws.
  Modules::totalHeadStart = 9;
  Modules::totalScoreBooster = 7;
  engine::Random random(5);
  QeltoPageOpenMysteryBox* page = BoxPage();
  for (int i = 0; i < 40; ++i) {
    const int coins = Modules::totalCoin, keys = Modules::totalKey, boards = Modules::totalSkis;
    const auto prize = page->DrawAndPay(random);
    ASSERT_GE(prize.amount, 1);
    switch (prize.kind) {
      case TypePrize::coins:
        EXPECT_EQ(prize.amount % 100, 0);
        EXPECT_EQ(Modules::totalCoin, coins + prize.amount);
        break;
      case TypePrize::keys:
        EXPECT_EQ(Modules::totalKey, keys + prize.amount);
        break;
      case TypePrize::hoverboards:
        EXPECT_EQ(Modules::totalSkis, boards + prize.amount);
        break;
      // A prize cut to its limit may bank less than its amount, so these two kinds are held only
      // to the limits below.
      default:
        break;
    }
    EXPECT_LE(Modules::totalHeadStart, 10);
    EXPECT_LE(Modules::totalScoreBooster, 7);
  }
  EXPECT_EQ(Modules::totalHeadStart, 10);
  EXPECT_EQ(Modules::totalBoxPending, 0);
  const int coins = Modules::totalCoin, keys = Modules::totalKey;
  // The test saves nothing itself, so the draws must have done so. The old host is gone after
  // this, and `page` with it.
  Restart();
  EXPECT_EQ(Modules::totalCoin, coins);
  EXPECT_EQ(Modules::totalKey, keys);
  EXPECT_EQ(Modules::totalBoxPending, 0);
}

TEST_F(MysteryBoxTest, TapsAreLockedForASecondAndThePrizeComesAfterHalfOne) {
  Modules::totalCoin = 5000;
  TapPath(Page()->containUIMenu, "ButtonShop");
  TapPath(Shop(), "panelBuyItem/ItemChestBox/ButtonBuy");
  ASSERT_TRUE(Shown(Box()));
  EXPECT_FALSE(Shown(Shop()));
  EXPECT_EQ(Modules::totalCoin, 2500);
  // This tap starts the opening. At 0.3 s there is no prize and the second tap is ignored, at
  // about 0.6 s the prize shows, and at about 1.1 s a tap leaves the page.
  TapPath(Box(), "TapScene");
  Seconds(0.3f);
  EXPECT_FALSE(Box()->FindChild("TextTitleItem")->ActiveSelf()) << "no prize yet";
  TapPath(Box(), "TapScene");
  Seconds(0.3f);
  EXPECT_TRUE(Box()->FindChild("TextTitleItem")->ActiveSelf());
  EXPECT_TRUE(Shown(Box())) << "a tap in the first second does nothing";
  Seconds(0.5f);
  TapPath(Box(), "TapScene");
  EXPECT_TRUE(Shown(Shop())) << "a bought box leads back to the shop";
}

// The coins of a chest box go at purchase; its prize waits in the store until it is
// opened, so a quit in between loses neither.
TEST_F(MysteryBoxTest, ABoxBoughtAndLeftUnopenedIsOpenedAtTheNextStart) {
  Modules::totalCoin = 3000;
  // Saved by hand, because the restart forgets what is only in memory.
  Modules::SaveCoin();
  TapPath(Page()->containUIMenu, "ButtonShop");
  TapPath(Shop(), "panelBuyItem/ItemChestBox/ButtonBuy");
  ASSERT_TRUE(Shown(Box()));
  Restart();  // quit before tapping
  EXPECT_EQ(Modules::totalCoin, 500);
  EXPECT_EQ(Modules::totalBoxPending, 1);
  Seconds(1);
  ASSERT_TRUE(Shown(Box())) << "the waiting box is offered at the menu";
  // The prize may be of any kind, so the five counters are added up and the sum must grow.
  const int worth = Modules::totalCoin + Modules::totalKey + Modules::totalSkis + Modules::totalHeadStart +
                    Modules::totalScoreBooster;
  EXPECT_EQ(OpenEveryBox(), 1);
  EXPECT_TRUE(Page()->containUIMenu->ActiveInHierarchy()) << "and leads back to the menu";
  EXPECT_GT(Modules::totalCoin + Modules::totalKey + Modules::totalSkis + Modules::totalHeadStart +
                Modules::totalScoreBooster,
            worth);
  // A second start shows that the opened box was also struck from the store and is not offered
  // again.
  Restart();
  EXPECT_EQ(Modules::totalBoxPending, 0);
  Seconds(1);
  EXPECT_FALSE(Shown(Box()));
}

TEST_F(MysteryBoxTest, GoingHomeFromPauseKeepsTheRunsBoxes) {
  StartRun();
  Modules::totalMysteryBox = 2;  // picked up in this run
  Page()->ButtonPauseGameClick();
  ASSERT_TRUE(Page()->mesPauseGame->ActiveSelf());
  Page()->mesPauseGame->GetComponent<bruvask::PopPauseGame>()->ButtonHomeClick();
  Frames(2);
  // Going home moves the run's two boxes into the pending count, from which the page then opens
  // them one by one.
  EXPECT_EQ(Modules::totalBoxPending, 2);
  ASSERT_TRUE(Shown(Box())) << "the boxes are opened before the menu";
  EXPECT_EQ(OpenEveryBox(), 2);
  EXPECT_EQ(Modules::totalBoxPending, 0);
  EXPECT_TRUE(Page()->containUIMenu->ActiveInHierarchy());
  EXPECT_EQ(Modules::statusGame, bruvask::StatusGame::menu);
}

}  // namespace
