// The shop: the upgrade price list, purchases and refusals, prices that are never
// read from a label, and purchases that are in the store the moment they are made.
#include <string>
#include <vector>

#include "game/meta/shop_rules.h"
#include "game/run/hero/hero_types.h"
#include "game/state/qelto_save_load_data.h"
#include "tests/game/econ/econ_fixture.h"

using bruvask::BuyResult;
using bruvask::Modules;
using bruvask::ShopRules;

namespace {

// Prices and refusals are tested on ShopRules directly; what the player sees is tested by taps on
// the real page, opened from the menu.
class ShopTest : public testing_support::EconFixture {
 protected:
  void OpenShopFromMenu() {
    TapPath(Page()->containUIMenu, "ButtonShop");
    ASSERT_TRUE(Shown(Shop()));
  }
  // A missing row is reported by name, but the check is not fatal and null is still returned to
  // the caller.
  engine::GameObject* BuyButton(const char* row) {
    engine::GameObject* b = Shop()->FindPath(std::string(row) + "/ButtonBuy");
    EXPECT_NE(b, nullptr) << row;
    return b;
  }
};

TEST_F(ShopTest, UpgradePricesDoubleEachLevelUpTo256000) {
  // 500 doubled once per level: level 9 gives 500 * 512 = 256000, and level 10 stays there.
  const int expected[] = {500, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000, 256000, 256000};
  for (int level = 0; level <= 10; ++level) EXPECT_EQ(ShopRules::UpgradePrice(level), expected[level]) << level;
  // Doubling thirty times would pass the range of an int, so the ceiling has to hold far beyond
  // the last level too.
  EXPECT_EQ(ShopRules::UpgradePrice(30), 256000);
}

TEST_F(ShopTest, RefusalsChangeNothingAndCoinsAreCheckedFirst) {
  struct Case {
    const char* what;
    bool upgrade;
    int code;
    int coins;
    int held;  // the counter or the level before
    // Passed to the purchase as it stands. At -500 any purse would be large enough and paying
    // would add coins, so such a price is refused as not for sale.
    int price;
    BuyResult result;
  };
  // clang-format off
  const Case cases[] = {
      {"score booster, too few coins",  false, 5, 3999,  0, 4000,   BuyResult::notEnoughCoins},
      {"score boosters at 7",           false, 5, 9000,  7, 4000,   BuyResult::atLimit},
      {"head starts at 10",             false, 4, 9000, 10, 3000,   BuyResult::atLimit},
      {"head starts at 10, no coins",   false, 4,    0, 10, 3000,   BuyResult::notEnoughCoins},
      {"boards at 9999",                false, 2, 9000, 9999, 1500, BuyResult::atLimit},
      {"a price below one coin",        false, 1, 9000,  0, -500,   BuyResult::notForSale},
      {"jetpack, too few coins",        true,  0,  499,  0, 500,    BuyResult::notEnoughCoins},
      {"magnet at level 10",            true,  2, 300000, 10, 256000, BuyResult::atLimit},
      {"magnet at level 10, few coins", true,  2, 1000, 10, 256000, BuyResult::notEnoughCoins},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Modules::totalCoin = c.coins;
    // Saved first, so that the stored text read below belongs to this case and not to the one
    // before.
    Modules::SaveCoin();
    // Points at the live counter or level itself, so the same pointer sets up the case and later
    // shows that the refusal left it alone.
    int* held = c.upgrade ? ShopRules::LevelOf(c.code) : ShopRules::CounterOf(c.code);
    *held = c.held;
    const std::string storedCoins = bruvask::QeltoSaveLoadData::LoadData("SaveCoin", true);
    EXPECT_EQ(c.upgrade ? ShopRules::BuyUpgrade(c.code, c.price) : ShopRules::BuyItem(c.code, c.price), c.result);
    EXPECT_EQ(Modules::totalCoin, c.coins);
    EXPECT_EQ(*held, c.held);
    EXPECT_EQ(bruvask::QeltoSaveLoadData::LoadData("SaveCoin", true), storedCoins);
  }
}

TEST_F(ShopTest, PurchasesTakeThePriceAndKeysHaveNoLimit) {
  Modules::totalCoin = 500;
  EXPECT_EQ(ShopRules::BuyUpgrade(1, ShopRules::UpgradePrice(0)), BuyResult::bought);
  EXPECT_EQ(Modules::totalCoin, 0) << "exactly the price leaves nothing";
  EXPECT_EQ(Modules::levelUpgradePower, 1);
  // Other items stop at 7, 10 or 9999; a million keys must still take one more.
  Modules::totalKey = 1000000;
  Modules::totalCoin = 1000;
  EXPECT_EQ(ShopRules::BuyItem(1, 1000), BuyResult::bought);
  EXPECT_EQ(Modules::totalKey, 1000001);
}

TEST_F(ShopTest, ARefusalShowsInRedForOneSecondOnTheRow) {
  Modules::totalCoin = 10;
  OpenShopFromMenu();
  engine::GameObject* note = Shop()->FindPath("panelBuyItem/ItemHoverboard/Total");
  // The normal text is kept, because the refusal is written over the same label and has to give
  // way to it again.
  const std::string rest = note->GetComponent<engine::Text>()->text;
  TapOn(BuyButton("panelBuyItem/ItemHoverboard"));
  EXPECT_EQ(note->GetComponent<engine::Text>()->text, "Not enough coin");
  EXPECT_EQ(note->GetComponent<engine::Text>()->color, (engine::Color{1, 0, 0, 1}));
  // Just past the one second for which the refusal stays.
  Seconds(1.1f);
  EXPECT_EQ(note->GetComponent<engine::Text>()->text, rest);
  EXPECT_NE(note->GetComponent<engine::Text>()->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(Modules::totalCoin, 10);
}

// The label shows the price; what is charged is the content's number, whatever the
// label says (a space, a word, a sign).
TEST_F(ShopTest, TheChargeIsThePriceNotTheLabel) {
  Modules::totalCoin = 20000;
  OpenShopFromMenu();
  engine::GameObject* buy = BuyButton("panelBuyItem/ItemHoverboard");
  const int price = buy->GetComponent<bruvask::NewBtnBuyItem>()->price;
  ASSERT_GT(price, 0);
  EXPECT_EQ(TextOf(Shop(), "panelBuyItem/ItemHoverboard/Cost"), std::to_string(price));
  engine::Text* cost = Shop()->FindPath("panelBuyItem/ItemHoverboard/Cost")->GetComponent<engine::Text>();
  int coins = Modules::totalCoin;
  // None of these is the price. Read as numbers, "1 500" could charge a single coin and "-1500"
  // could pay the player, yet every tap must take the same amount.
  for (const char* shown : {"SELECTED", "1 500", "-1500"}) {
    cost->SetText(shown);
    TapOn(buy);
    EXPECT_EQ(Modules::totalCoin, coins - price) << shown;
    coins = Modules::totalCoin;
  }
}

TEST_F(ShopTest, PurchasesMadeByTapsSurviveARestart) {
  Modules::totalCoin = 10000;
  Modules::SaveCoin();
  // The starting count is noted rather than assumed, so the check after the restart is for exactly
  // one board more.
  const int boards = Modules::totalSkis;
  const float jetpackBefore = Modules::GetTimeItemUse(bruvask::TypeItems::jetpack).y;
  OpenShopFromMenu();
  TapOn(BuyButton("panelBuyItem/ItemHoverboard"));
  TapPath(Shop(), "TabUpgrades");
  ASSERT_TRUE(Shop()->FindChild("panelUpgrades")->ActiveSelf());
  TapOn(BuyButton("panelUpgrades/UpgradeJetpack"));
  TapOn(BuyButton("panelUpgrades/UpgradeJetpack"));
  // Two upgrades bring the level to 2, so the next one costs 500 * 4 = 2000, and the bar is filled
  // to 2 of 10 levels.
  EXPECT_EQ(TextOf(Shop(), "panelUpgrades/UpgradeJetpack/Cost"), "2000") << "the price follows the level";
  EXPECT_FLOAT_EQ(
      Shop()->FindPath("panelUpgrades/UpgradeJetpack/LevelBar/Fill")->GetComponent<engine::Image>()->fillAmount, 0.2f);
  // One board at 1500, then the jetpack's first two levels at 500 and 1000, which leaves 7000.
  const int coins = 10000 - 1500 - 500 - 1000;
  EXPECT_EQ(Modules::totalCoin, coins);
  EXPECT_EQ(TextOf(Shop(), "CoinTotal/Count"), std::to_string(coins));

  // The test saves nothing after its taps, so whatever comes back was stored by the purchases
  // themselves.
  Restart();
  EXPECT_EQ(Modules::totalCoin, coins);
  EXPECT_EQ(Modules::totalSkis, boards + 1);
  EXPECT_EQ(Modules::levelUpgradeRocket, 2);
  EXPECT_GT(Modules::GetTimeItemUse(bruvask::TypeItems::jetpack).y, jetpackBefore) << "the upgrade lengthens it";
}

TEST_F(ShopTest, HomeAndPlayLeaveTheShop) {
  OpenShopFromMenu();
  TapPath(Shop(), "ButtonHome");
  EXPECT_FALSE(Shown(Shop()));
  EXPECT_EQ(Modules::statusGame, bruvask::StatusGame::menu);
  OpenShopFromMenu();
  // Set before the tap, as in the results page's test of PLAY, so that the run can reach the play
  // state within the frames allowed below.
  Modules::gameGuide = "NO";
  TapPath(Shop(), "ButtonPlay");
  EXPECT_FALSE(Shown(Shop()));
  for (int i = 0; i < 400 && Modules::statusGame != bruvask::StatusGame::play; ++i) Frame();
  EXPECT_EQ(Modules::statusGame, bruvask::StatusGame::play) << "play from the shop starts a run";
}

}  // namespace
