// The results and new-high-score pages as a player meets them: the run's figures
// after a run, the best score from the menu, doubling the coins at most once, the
// player's own best runs, and the order of the pages after a run.
#include <string>

#include "game/ads/ad_control.h"
#include "game/ads/house_ads.h"
#include "game/state/best_runs.h"
#include "tests/game/econ/econ_fixture.h"

using bruvask::AdControl;
using bruvask::Modules;

namespace {

// The helpers chain in one order: RunWithCoins leaves the game on the results page with a known
// count, DoubleButton asks for the advert there, and WatchAdvert sees it through so that the
// reward can be checked against Modules::totalCoin.
class ResultsTest : public testing_support::EconFixture {
 protected:
  // A run that ends with `coins` picked up and no new best score.
  void RunWithCoins(int coins) {
    // A stored best of a billion is out of the run's reach, so giving up leads straight to the
    // results page. ANewBestWithBoxesGoesHighScoreThenBoxesThenResults sets 1 instead, to get the
    // high-score page first.
    Modules::totalScore = 1e9f;
    StartRun();
    // Written once the run is under way, so that the count belongs to this run and is banked when
    // it ends.
    Modules::coinPlayer = coins;
    GiveUpRun();
    ASSERT_TRUE(Shown(Results()));
    Seconds(0.5f);  // the count-up is over
  }
  engine::Button* DoubleButton() { return ResultsPage()->doubleCoin; }
  // The cast gives null if another kind of service is installed. The callers use the result
  // unchecked, so these tests depend on the house adverts being in place.
  bruvask::HouseAdService* House() const {
    return dynamic_cast<bruvask::HouseAdService*>(AdControl::control->service.get());
  }
  // The rewarded advert on screen, watched to its end and closed.
  void WatchAdvert() {
    // A fatal assertion ends only this helper: the failure is recorded, but the calling test
    // carries on with its next line.
    ASSERT_NE(House()->Card(), nullptr) << "no advert came up";
    Seconds(5.5f);
    TapOn(House()->Card()->FindChild("ButtonClose"));
    Seconds(0.5f);
  }
};

TEST_F(ResultsTest, AfterARunTheCoinsCountAndDoubleOnce) {
  Modules::totalCoin = 1000;
  RunWithCoins(120);
  // The 120 coins are already added to the 1000 when the page shows, so doubling has to pay only
  // another 120, to 1240.
  const int banked = 1120;
  EXPECT_EQ(Modules::totalCoin, banked);
  EXPECT_EQ(TextOf(Results(), "CoinRow/HighCoin"), "120");
  ASSERT_TRUE(DoubleButton()->interactable);

  // Two quick taps before the advert shows ask for one advert.
  ResultsPage()->DoubleCoins();
  EXPECT_FALSE(DoubleButton()->interactable) << "the button is off once the advert is asked for";
  // Calling the method directly goes past the switched-off button, so the page itself has to turn
  // the second request down. If both were paid, the total would be 1360 and not 1240.
  ResultsPage()->DoubleCoins();
  WatchAdvert();
  EXPECT_EQ(Modules::totalCoin, banked + 120);
  EXPECT_EQ(TextOf(Results(), "CoinRow/HighCoin"), "240");
  EXPECT_EQ(TextOf(Results(), "CoinTotal/Count"), std::to_string(banked + 120));

  // A second reward for the same page pays nothing.
  ResultsPage()->CallReward(true);
  EXPECT_EQ(Modules::totalCoin, banked + 120);
  TapOn(DoubleButton()->gameObject());
  Seconds(1);
  EXPECT_EQ(House()->Card(), nullptr) << "a paid offer asks for no advert";
  EXPECT_EQ(Modules::totalCoin, banked + 120);

  // Reading the total again after a restart checks the stored coins, not just the value in memory.
  Restart();
  EXPECT_EQ(Modules::totalCoin, banked + 120) << "the doubled coins were saved";
}

TEST_F(ResultsTest, ARewardAfterThePageWasLeftPaysNothing) {
  RunWithCoins(80);
  const int banked = Modules::totalCoin;
  // The order makes the case: the advert is asked for, the page is left while it is up, and only
  // then is it watched to its end, so the reward comes back to a page that no longer waits for it.
  ResultsPage()->DoubleCoins();
  ResultsPage()->ButtonShopClick();  // under the advert; the run's figures are still there
  WatchAdvert();
  EXPECT_EQ(Modules::totalCoin, banked);
  ResultsPage()->CallReward(true);
  EXPECT_EQ(Modules::totalCoin, banked);
  TapPath(Shop(), "ButtonHome");
  // The menu's TOP RUN shows the same page later: it owes nothing.
  TapPath(Page()->containUIMenu, "ButtonTopRun");
  ResultsPage()->CallReward(true);
  EXPECT_EQ(Modules::totalCoin, banked);
}

TEST_F(ResultsTest, ARefusedAdvertLeavesTheOfferOpen) {
  RunWithCoins(50);
  const int banked = Modules::totalCoin;
  ASSERT_NE(AdControl::control, nullptr);
  // Set before the load, so that the request for a rewarded advert fails and none is ready when
  // the button is tapped.
  House()->Options().failRewarded = true;
  AdControl::control->LoadRewardedAd();
  Seconds(1);
  // If an advert were still ready, the tap would simply play it and the refusal would go untested.
  ASSERT_FALSE(AdControl::control->RewardedReady());
  TapOn(DoubleButton()->gameObject());
  Seconds(1);
  EXPECT_EQ(Modules::totalCoin, banked);
  EXPECT_TRUE(DoubleButton()->interactable) << "no advert to show: the player may try again";
  House()->Options().failRewarded = false;  // the network is back
  AdControl::control->LoadRewardedAd();
  Seconds(1);
  TapOn(DoubleButton()->gameObject());
  WatchAdvert();
  // Exactly one payment of 50: the refused try neither paid nor used up the offer.
  EXPECT_EQ(Modules::totalCoin, banked + 50);
}

TEST_F(ResultsTest, FromTheMenuItShowsTheBestScoreAndTheCoinTotal) {
  Modules::totalScore = 4321;
  Modules::totalCoin = 777;
  TapPath(Page()->containUIMenu, "ButtonTopRun");
  ASSERT_TRUE(Shown(Results()));
  Seconds(0.5f);
  EXPECT_EQ(TextOf(Results(), "HighScore"), "4321");
  // With no run behind the page, the row that showed a run's 120 coins in the first test shows the
  // whole total, and there is nothing to double.
  EXPECT_EQ(TextOf(Results(), "CoinRow/HighCoin"), "777");
  EXPECT_FALSE(DoubleButton()->interactable);
  TapOn(DoubleButton()->gameObject());
  Seconds(1);
  EXPECT_EQ(Modules::totalCoin, 777);
  // The back key goes home.
  engine::Input::BeginFrame();
  // The key is down for one stepped frame and up in the next, so the page gets a single press.
  engine::Input::SetKey(engine::Key::Escape, true);
  host->StepFrame();
  engine::Input::BeginFrame();
  engine::Input::SetKey(engine::Key::Escape, false);
  host->StepFrame();
  EXPECT_FALSE(Shown(Results()));
  EXPECT_TRUE(Page()->containUIMenu->ActiveInHierarchy());
}

TEST_F(ResultsTest, TheRankingListsTheBestTenRunsOnThisDevice) {
  // Twelve runs in mixed order for ten rows: 20 and 10 drop out, and 50 is the last one listed.
  for (int s : {300, 1200, 50, 900, 4000, 700, 2500, 10, 640, 5100, 20, 3300})
    bruvask::BestRuns::Record(static_cast<float>(s), {2026, 12, 24});
  Restart();
  TapPath(Page()->containUIMenu, "ButtonTopRun");
  engine::GameObject* panel = Results()->FindChild("panelTopFriend");
  ASSERT_TRUE(panel->ActiveInHierarchy());
  const char* best[] = {"5100", "4000", "3300", "2500", "1200", "900", "700", "640", "300", "50"};
  for (int i = 0; i < 10; ++i) {
    const std::string row = "BestRun" + std::to_string(i);
    EXPECT_TRUE(panel->FindChild(row)->ActiveSelf()) << row;
    EXPECT_EQ(TextOf(panel, (row + "/Score").c_str()), best[i]) << row;
    EXPECT_EQ(TextOf(panel, (row + "/Date").c_str()), "2026-12-24");
  }
  EXPECT_FALSE(panel->FindChild("NoRuns")->ActiveSelf());
  EXPECT_EQ(TextOf(panel, "TextTopFriendA"), "MY BEST RUNS");
}

TEST_F(ResultsTest, AFinishedRunJoinsTheRanking) {
  TapPath(Page()->containUIMenu, "ButtonTopRun");
  EXPECT_TRUE(Results()->FindPath("panelTopFriend/NoRuns")->ActiveSelf());
  TapPath(Results(), "ButtonHome");
  // The run stays far below the stored best, so it shows that a run need not be a record to join
  // the list.
  RunWithCoins(0);
  const auto runs = bruvask::BestRuns::Load();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(Results()->FindPath("panelTopFriend/BestRun0")->ActiveSelf());
  // The run's score is not fixed in advance, so the row is compared with what was stored.
  EXPECT_EQ(TextOf(Results(), "panelTopFriend/BestRun0/Score"), std::to_string(runs[0].score));
}

TEST_F(ResultsTest, StoredRunsTheGameCouldNotHaveWrittenAreSkipped) {
  using bruvask::BestRun;
  // Two of the seven entries survive. The others have a score that is no number, a negative score,
  // a month 13, no text at all, and a date of only two parts. The 900 comes out ahead of the 500
  // although it was stored later.
  const auto runs = bruvask::BestRuns::Decode("500,2026.1.2;x,1.1.1;-5,2026.1.1;70,2026.13.1;;900,2025.12.31;9,1.1");
  EXPECT_EQ(runs, (std::vector<BestRun>{{900, 2025, 12, 31}, {500, 2026, 1, 2}}));
  EXPECT_EQ(bruvask::BestRuns::Encode(runs), "900,2025.12.31;500,2026.1.2");
}

TEST_F(ResultsTest, ANewBestWithBoxesGoesHighScoreThenBoxesThenResults) {
  // A best of 1 is beaten by a second of running, which brings up the high-score page.
  Modules::totalScore = 1;
  StartRun();
  Seconds(1);
  Modules::totalMysteryBox = 2;
  GiveUpRun();
  ASSERT_TRUE(Shown(HighScore()));
  EXPECT_EQ(Modules::totalBoxPending, 2) << "the boxes wait in the store";
  Seconds(0.5f);
  // By now totalScore holds the new best, and the page shows it rounded to a whole number.
  EXPECT_EQ(TextOf(HighScore(), "HighScore"), std::to_string(engine::RoundToInt(Modules::totalScore)));
  TapPath(HighScore(), "TapToContinue");
  ASSERT_TRUE(Shown(Box()));
  EXPECT_EQ(OpenEveryBox(), 2);
  EXPECT_TRUE(Shown(Results()));
  EXPECT_EQ(Modules::totalBoxPending, 0);
}

TEST_F(ResultsTest, PlayAndShopLeadOn) {
  RunWithCoins(10);
  TapPath(Results(), "ButtonShop");
  EXPECT_TRUE(Shown(Shop()));
  EXPECT_FALSE(Shown(Results()));
  TapPath(Shop(), "ButtonRank");
  EXPECT_TRUE(Shown(Results()));
  EXPECT_FALSE(DoubleButton()->interactable) << "shown again, the page owes no doubling";
  Modules::gameGuide = "NO";
  TapPath(Results(), "ButtonPlay");
  // The wait ends as soon as play begins. The limit of 400 frames makes a run that never starts
  // fail at the check below instead of hanging.
  for (int i = 0; i < 400 && Modules::statusGame != bruvask::StatusGame::play; ++i) Frame();
  EXPECT_EQ(Modules::statusGame, bruvask::StatusGame::play);
}

}  // namespace
