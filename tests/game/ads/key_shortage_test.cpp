// The key-shortage box as a player meets it: a crash with too few keys for a continue
// opens it from the save-me card; keys bought for coins (or paid by an advert) buy the
// continue, too few coins say so, and giving up ends the run.
#include <string>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/ad_control.h"
#include "game/ads/house_ads.h"
#include "tests/game/run/run_fixture.h"

using bruvask::AdControl;
using bruvask::Modules;
using bruvask::StatusGame;
using engine::GameObject;

namespace {

// Each test starts from CrashShortOfKeys, which leaves the box open over a halted run, and then
// plays on by tapping real buttons. The box's labels are read along with the totals, so a label
// that is not refreshed fails too.
class KeyShortage : public testing_support::RunFixture {
 protected:
  GameObject* Box() const { return Page()->mesNotEnoughKey; }
  std::string TextOf(const char* name) const { return Box()->FindChild(name)->GetComponent<engine::Text>()->text; }
  // A tap goes to a place on the screen, not to an object, so the button must be visible first;
  // otherwise the tap would land on whatever else is there. A failed ASSERT leaves only this
  // helper.
  void TapOn(GameObject* g) {
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->ActiveInHierarchy()) << g->Name();
    Tap(g->GetComponent<engine::RectTransform>()->ScreenRect().Center());
    Frame();
  }
  // A run, a crash, and a tap on the save-me card's continue with too few keys.
  void CrashShortOfKeys(int keys, int coins) {
    Modules::bonusFirst = 1;
    StartRun();
    // The totals are set once the run has started, so the crash meets exactly these amounts.
    Modules::totalKey = keys;
    Modules::totalCoin = coins;
    Hero()->ColliderWithBarrier(bruvask::TypeFalling::front);
    Seconds(1.1f);
    ASSERT_TRUE(Modules::mesSaveMeBox->ActiveInHierarchy());
    TapOn(Modules::mesSaveMeBox->FindChild("ButtonSaveMe"));
    ASSERT_TRUE(Box()->ActiveInHierarchy()) << "too few keys open the key-shortage box";
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
  }
  // A finished run shows one of two panels, depending on the score, so either one counts.
  bool RunEnded() const { return Page()->containAchievement->ActiveSelf() || Page()->containHighScore->ActiveSelf(); }
};

TEST_F(KeyShortage, KeysBoughtWithCoinsBuyTheContinue) {
  CrashShortOfKeys(0, 1200);
  EXPECT_EQ(TextOf("TextNeedKeys"), "NEED KEYS: 1");
  EXPECT_EQ(TextOf("TotalKeys"), "0");
  EXPECT_EQ(TextOf("TotalCoins"), "1200");
  // A key costs 500 coins: 1200 become 700 and the keys go from 0 to 1. Applying then spends that
  // key and raises timeSaveMe to 1.
  TapOn(Box()->FindChild("ButtonBuyKey"));
  EXPECT_EQ(Modules::totalKey, 1);
  EXPECT_EQ(Modules::totalCoin, 700);
  EXPECT_EQ(TextOf("TotalKeys"), "1");
  EXPECT_EQ(TextOf("TotalCoins"), "700");
  TapOn(Box()->FindChild("ButtonApply"));
  EXPECT_FALSE(Box()->ActiveInHierarchy());
  EXPECT_EQ(Modules::statusGame, StatusGame::play) << "the run goes on";
  EXPECT_EQ(Modules::totalKey, 0);
  EXPECT_EQ(Modules::timeSaveMe, 1);
  // Another second of play shows that the continue holds and that the old crash does not end the
  // run after all.
  Seconds(1);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_FALSE(RunEnded());

  // The next crash of the run needs two keys: two bought from 700 coins are too many.
  Hero()->ColliderWithBarrier(bruvask::TypeFalling::front);
  Seconds(1.1f);
  TapOn(Modules::mesSaveMeBox->FindChild("ButtonSaveMe"));
  ASSERT_TRUE(Box()->ActiveInHierarchy());
  EXPECT_EQ(TextOf("TextNeedKeys"), "NEED KEYS: 2");
  TapOn(Box()->FindChild("ButtonBuyKey"));
  // The first purchase leaves 200 coins, less than the price of 500, so this tap must change
  // neither total.
  TapOn(Box()->FindChild("ButtonBuyKey"));
  EXPECT_EQ(Modules::totalKey, 1);
  EXPECT_EQ(Modules::totalCoin, 200);
}

TEST_F(KeyShortage, TooFewCoinsSayNotEnoughForASecond) {
  CrashShortOfKeys(0, 400);
  engine::Text* note = Box()->FindChild("TextNote")->GetComponent<engine::Text>();
  // The note's own text and colour are kept here, because the warning borrows the same label and
  // has to give both back.
  const std::string english = note->text;
  const engine::Color colour = note->color;
  TapOn(Box()->FindChild("ButtonBuyKey"));
  EXPECT_EQ(Modules::totalKey, 0);
  EXPECT_EQ(Modules::totalCoin, 400);
  EXPECT_EQ(note->text, "Not enough coin");
  EXPECT_EQ(note->color, (engine::Color{1, 0, 0, 1}));
  // Slightly more than the second for which the warning stays up.
  Seconds(1.1f);
  EXPECT_EQ(note->text, english);
  EXPECT_EQ(note->color, colour);
}

TEST_F(KeyShortage, AWatchedAdvertPaysTheKeyForTheContinue) {
  CrashShortOfKeys(0, 0);
  GameObject* watch = Box()->FindChild("ButtonWatchAd");
  // The button appears only when an advert is ready, so the lambda runs frames until then, up to
  // 600, or 10 seconds at 60 a second.
  ASSERT_TRUE([&] {
    for (int i = 0; i < 600 && !watch->ActiveSelf(); ++i) Frame();
    return watch->ActiveSelf();
  }()) << "the watch button shows once an advert is ready";
  TapOn(watch);
  auto* house = dynamic_cast<bruvask::HouseAdService*>(AdControl::control->service.get());
  ASSERT_TRUE(house->Showing());
  // Long enough for the advert to count as watched; closing it earlier would pay no key.
  Seconds(5.5f);
  TapOn(house->Card()->FindChild("ButtonClose"));
  EXPECT_EQ(Modules::totalKey, 1);
  EXPECT_EQ(TextOf("TotalKeys"), "1");
  TapOn(Box()->FindChild("ButtonApply"));
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

TEST_F(KeyShortage, GivingUpEndsTheRun) {
  struct Case {
    const char* button;
    int bonusFirst;
    bool bonusBox;
  };
  // With no keys, ButtonApply gives up just as ButtonCancel does. When bonusFirst is 0 the bonus
  // box comes in between, and the results appear only after it is closed.
  for (const Case& c : {Case{"ButtonCancel", 1, false}, Case{"ButtonApply", 1, false}, Case{"ButtonCancel", 0, true}}) {
    CrashShortOfKeys(0, 0);
    // This has to follow CrashShortOfKeys, which sets bonusFirst to 1 itself and would overwrite
    // the case's value.
    Modules::bonusFirst = c.bonusFirst;
    TapOn(Box()->FindChild(c.button));
    EXPECT_FALSE(Box()->ActiveInHierarchy()) << c.button;
    EXPECT_EQ(Page()->bonusFirstBox->ActiveInHierarchy(), c.bonusBox) << c.button;
    EXPECT_EQ(RunEnded(), !c.bonusBox) << c.button;
    if (c.bonusBox) TapOn(Page()->bonusFirstBox->FindChild("ButtonClose"));
    EXPECT_TRUE(RunEnded()) << c.button;
  }
}

}  // namespace
