// Adverts in the real game with the house provider: interstitial pacing, the rewarded
// grant (paid once for an advert watched to its end, never for a skipped or failed
// one), retries of failed rewarded loads, the banner, and one controller per process.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/ads/ad_control.h"
#include "game/ads/house_ads.h"
#include "tests/game/run/run_fixture.h"

using bruvask::AdControl;
using bruvask::HouseAdService;
using bruvask::Modules;
using engine::GameObject;

namespace {

// The results page's part in a doubled-coins advert, as a stand-in for the page.
class DoubleCoinsPage : public engine::BehaviourT<DoubleCoinsPage> {
 public:
  // The method is registered under its name as text, so the advert code can reach this page by
  // message without knowing its type.
  static void RegisterMethods(engine::MethodTable<DoubleCoinsPage>& t) {
    t.Add("CallReward", &DoubleCoinsPage::CallReward);
  }
  // Each call is kept with its flag, so a test can see both how often the page was called and with
  // what value.
  void CallReward(int flag) { calls.push_back(flag); }
  std::vector<int> calls;
};

// Adverts load while frames run, so the tests wait for a state or let time pass before they rely
// on an advert. The helpers go through the live controller and the house card.
class Adverts : public testing_support::RunFixture {
 protected:
  AdControl* Control() const { return AdControl::control; }
  // This needs a live controller whose service is the house provider; the cast gives null for any
  // other. CardUp and TapClose depend on it too.
  HouseAdService* House() const { return dynamic_cast<HouseAdService*>(AdControl::control->service.get()); }
  bool CardUp() const { return House()->Card() != nullptr; }
  // Frames until the condition holds, at most the given seconds.
  template <typename F>
  bool WaitFor(F done, float seconds) {
    // Time is counted at 60 frames a second, so 2 seconds is at most 120 frames. The condition is
    // asked again after the loop, so one met on the very last frame still counts.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frame();
    return done();
  }
  // A card must be up, as its button is looked up without a null check. The extra frame lets the
  // tap take effect before the caller looks at the result.
  void TapClose() {
    GameObject* close = House()->Card()->FindChild("ButtonClose");
    Tap(close->GetComponent<engine::RectTransform>()->ScreenRect().Center());
    Frame();
  }
  // A crash the player gives up on, ending the run on the results page.
  void CrashAndGiveUp() {
    // With bonusFirst at 1 the first-time bonus box stays away, and giving up leads straight to
    // the results page.
    Modules::bonusFirst = 1;
    Hero()->ColliderWithBarrier(bruvask::TypeFalling::front);
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(WaitFor([] { return Modules::mesSaveMeBox->ActiveInHierarchy(); }, 2));
    Modules::mesSaveMeBox->SendMessage("PanelOutsideClick");
    Frame();
  }
};

TEST_F(Adverts, OneControllerStartsWithTheGameAndASecondRemovesItself) {
  ASSERT_NE(Control(), nullptr);
  AdControl* first = Control();
  GameObject* other = host->World().CreateObject("AdControl");
  other->AddComponent<AdControl>();
  // The second controller needs frames to start and remove itself. Afterwards the lookup by name
  // must find the first one's object again.
  Frames(2);
  EXPECT_EQ(Control(), first);
  EXPECT_EQ(host->World().FindActive("AdControl"), first->gameObject());
  EXPECT_TRUE(WaitFor([&] { return Control()->RewardedReady(); }, 2)) << "the first still loads its adverts";
}

TEST_F(Adverts, InterstitialsAreTriedOnEverySecondCall) {
  ASSERT_TRUE(WaitFor([&] { return Control()->interstitialAd != nullptr; }, 2));
  for (int call = 1; call <= 10; ++call) {
    // A new capture for each call keeps the lines of earlier calls from counting as this call's
    // try.
    engine::LogCapture log;
    Modules::CheckShowAds();
    // Either line proves a try, whether or not an advert was ready. Calls 1, 3 and 5 must log
    // neither, calls 2, 4 and 6 one of them.
    const bool tried = log.Contains("Showing interstitial ad.") || log.Contains("Interstitial ad is not ready yet.");
    EXPECT_EQ(tried, call % 2 == 0) << "call " << call;
    EXPECT_EQ(CardUp(), call % 2 == 0) << "call " << call;
    if (!CardUp()) continue;
    // The card keeps its close button asleep through the countdown.
    TapClose();
    EXPECT_TRUE(CardUp()) << "closed before its countdown, call " << call;
    Seconds(3);
    TapClose();
    EXPECT_FALSE(CardUp()) << "call " << call;
    // The next even call expects a card, so the replacement advert has to be loaded before the
    // loop goes on.
    EXPECT_TRUE(WaitFor([&] { return Control()->interstitialAd != nullptr; }, 2)) << "reloaded after call " << call;
  }
}

TEST_F(Adverts, EverySecondGameOverShowsAnInterstitial) {
  ASSERT_TRUE(WaitFor([&] { return Control()->interstitialAd != nullptr; }, 2));
  for (int run = 1; run <= 2; ++run) {
    StartRun();
    CrashAndGiveUp();
    EXPECT_TRUE(Page()->containAchievement->ActiveSelf() || Page()->containHighScore->ActiveSelf()) << run;
    // The turn carries over from one run to the next: the first game over shows no card, the
    // second does.
    EXPECT_EQ(CardUp(), run == 2) << "game over " << run;
  }
}

TEST_F(Adverts, ARewardedAdvertPaysOnlyWhenWatchedToItsEnd) {
  struct Case {
    const char* what;
    float watchSeconds;  // before the close button is pressed
    bool failLoads;
    int keysPaid;
  };
  // Payment depends on the time watched before closing: 5.5 and 12 seconds pay one key, 2 and 0
  // pay none. In the last case no card comes up, so its 5.5 seconds are never used.
  const Case cases[] = {
      {"watched to its end", 5.5f, false, 1},     {"watched long after its end", 12, false, 1},
      {"skipped after two seconds", 2, false, 0}, {"skipped at once", 0, false, 0},
      {"whose load failed", 5.5f, true, 0},
  };
  for (const Case& c : cases) {
    House()->Options().failRewarded = c.failLoads;
    // Loading again for each case makes the advert follow the failLoads option just set, not one
    // loaded under the previous case.
    Control()->LoadRewardedAd();
    Seconds(1);
    ASSERT_EQ(Control()->RewardedReady(), !c.failLoads) << c.what;
    const int keys = Modules::totalKey;
    Modules::itemBonusViewAds = "Key";
    Control()->showRewardedAd();
    ASSERT_EQ(CardUp(), !c.failLoads) << c.what;
    if (CardUp()) {
      Seconds(c.watchSeconds);
      TapClose();
      EXPECT_FALSE(CardUp()) << c.what;
    }
    // The total is read a second after closing, so a late or second payment would show up as well.
    Seconds(1);
    EXPECT_EQ(Modules::totalKey, keys + c.keysPaid) << c.what;
  }
}

TEST_F(Adverts, AFailedRewardedLoadIsTriedAgainLaterAndLongerEachTime) {
  House()->Options().failRewarded = true;
  Control()->LoadRewardedAd();
  Seconds(1);
  ASSERT_FALSE(Control()->RewardedReady());
  const float firstWait = Control()->RewardedRetryIn();
  EXPECT_GT(firstWait, 0) << "a failed load must be tried again";
  // The wait counts down, so it can exceed firstWait only once a second load has failed and set a
  // longer one. The limit allows for the first wait plus 2 seconds for that load.
  ASSERT_TRUE(WaitFor([&] { return Control()->RewardedRetryIn() > firstWait; }, firstWait + 2))
      << "the second failure waits longer";
  House()->Options().failRewarded = false;  // the network is back
  EXPECT_TRUE(WaitFor([&] { return Control()->RewardedReady(); }, 10));
  // A negative value means that no retry is pending.
  EXPECT_LT(Control()->RewardedRetryIn(), 0);
}

TEST_F(Adverts, ShowingARewardedAdvertWithNoneLoadedDoesNothing) {
  House()->Options().failRewarded = true;
  Control()->LoadRewardedAd();
  Seconds(1);
  const int keys = Modules::totalKey;
  const float retry = Control()->RewardedRetryIn();
  engine::LogCapture log;
  Modules::itemBonusViewAds = "Key";
  Control()->showRewardedAd();
  Frame();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(CardUp());
  EXPECT_EQ(Modules::totalKey, keys);
  // The countdown has merely gone on by a frame. A new load started by the show call would have
  // disturbed it.
  EXPECT_LT(Control()->RewardedRetryIn(), retry) << "no new load was started";
}

TEST_F(Adverts, RewardKeysSkisPaysByTheKindAndBounds) {
  struct Case {
    const char* kind;
    engine::Vec2 bounds;
    int skisBefore;
    int keysBefore;
    int skisMin, skisMax, keysMin, keysMax;
  };
  const int top = Modules::maxHoverboard;
  // The upper bound is exclusive: {1, 3} pays 1 or 2, so 3 boards become 4 or 5, and {1, 2} always
  // pays 1. Paying 2 on top - 1 would pass the maximum, so the total stops at top. The last two
  // kinds pay neither keys nor boards.
  const Case cases[] = {
      {"Key", {1, 2}, 3, 0, 3, 3, 1, 1},
      {"Skis", {1, 3}, 3, 0, 4, 5, 0, 0},
      {"Skis", {2, 3}, top - 1, 0, top, top, 0, 0},
      {"DoubleCoins", {1, 3}, 3, 0, 3, 3, 0, 0},
      {"", {1, 3}, 3, 0, 3, 3, 0, 0},
  };
  for (const Case& c : cases)
    for (int i = 0; i < 20; ++i) {
      Modules::itemBonusViewAds = c.kind;
      // Both bounds are set whatever the kind, so paying the wrong item would change a total that
      // has to stay put.
      Modules::numberKeyBonus = Modules::numberSkisBonus = c.bounds;
      Modules::totalSkis = c.skisBefore;
      Modules::totalKey = c.keysBefore;
      Modules::RewardKeysSkis();
      EXPECT_GE(Modules::totalSkis, c.skisMin) << c.kind;
      EXPECT_LE(Modules::totalSkis, c.skisMax) << c.kind;
      EXPECT_GE(Modules::totalKey, c.keysMin) << c.kind;
      EXPECT_LE(Modules::totalKey, c.keysMax) << c.kind;
    }
}

TEST_F(Adverts, TheBannerShowsInTheMenuHidesInARunAndComesBackAtGameOver) {
  ASSERT_TRUE(WaitFor([&] { return Control()->bannerView && Control()->bannerView->Visible(); }, 2));
  StartRun();
  EXPECT_FALSE(Control()->bannerView->Visible());
  CrashAndGiveUp();
  EXPECT_TRUE(Control()->bannerView->Visible());
  Control()->DestroyAd();
  Control()->SetBannerVisible(true);  // no banner: nothing to show, and no fault
  EXPECT_EQ(Control()->bannerView, nullptr);
}

TEST_F(Adverts, ABannerThatFailsToLoadNeverShows) {
  House()->Options().failBanner = true;
  Control()->LoadBannerAd();
  Seconds(1);
  Control()->SetBannerVisible(true);
  // The view object exists even though its load failed; asking for it to be visible must not make
  // it so.
  EXPECT_FALSE(Control()->bannerView->Visible());
}

TEST_F(Adverts, ADoubleCoinsAdvertCallsTheResultsPageOnScreenOnce) {
  ASSERT_TRUE(WaitFor([&] { return Control()->RewardedReady(); }, 2));
  GameObject* shown = host->World().CreateObject("MainCamera");
  auto* page = shown->AddComponent<DoubleCoinsPage>();
  GameObject* hidden = host->World().CreateObject("MainCamera");
  auto* other = hidden->AddComponent<DoubleCoinsPage>();
  // Both objects carry the same name and component, so being active is all that tells the two
  // pages apart.
  hidden->SetActive(false);
  const int keys = Modules::totalKey, boards = Modules::totalSkis;
  Modules::itemBonusViewAds = "DoubleCoins";
  Control()->showRewardedAd();
  Seconds(8);
  TapClose();
  // One entry of 1 means a single call with flag 1. Keys and boards stay as they were, since this
  // reward belongs to the page.
  EXPECT_EQ(page->calls, (std::vector<int>{1}));
  EXPECT_TRUE(other->calls.empty()) << "only the page on screen";
  EXPECT_EQ(Modules::totalKey, keys);
  EXPECT_EQ(Modules::totalSkis, boards);
}

TEST_F(Adverts, WithNoControllerEveryAdvertUseIsSkipped) {
  // From here on House and CardUp must not be used, as both go through the controller. The frame
  // lets the destruction finish, which clears AdControl::control.
  host->World().Destroy(Control()->gameObject());
  Frame();
  ASSERT_EQ(AdControl::control, nullptr);
  // The free box, its claim, a run with its banner, a game over with its interstitial turn,
  // and the key-shortage box's advert.
  Modules::totalKey = 0;
  // Two runs are needed because interstitials come at every second game over; the counter is back
  // at 0 only after the second.
  for (int run = 0; run < 2; ++run) {
    StartRun();
    CrashAndGiveUp();
  }
  EXPECT_EQ(Modules::runTimeShowInterstitial, 0) << "the turn passes with no advert";
  Page()->ResetGame();
  Frames(2);
  Page()->ButtonKeyMenuClick();
  Page()->getKeysBox->SendMessage("ButtonViewAdsClick");
  Page()->mesNotEnoughKey->SetActive(true);
  Page()->mesNotEnoughKey->SendMessage("ButtonWatchAdClick");
  Frames(10);
  EXPECT_EQ(Modules::totalKey, 0);
}

}  // namespace
