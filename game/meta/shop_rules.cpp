// The shop's terms.
#include "game/meta/shop_rules.h"

#include <cmath>

#include "engine/core/log.h"
#include "game/state/modules.h"
#include "game/state/qelto_save_load_data.h"
#include "game/state/saturating.h"

namespace bruvask {

// Decides purchases and carries them out on the counters, levels and coins held in Modules. A code
// is mapped to a pointer to its live value, the price, coins and limit are checked, and only then
// are the coins taken and the goods added. Both are saved inside one save group. The switches
// share the same codes, so a new item or upgrade needs a case in the lookup and in the matching
// save function.
int ShopRules::UpgradePrice(int level) {
  if (level < 0) level = 0;
  // Level 8 costs 250 x 2^9 = 128000, and level 9 reaches the cap at 250 x 2^10 = 256000. From
  // level 20 the power is not computed at all.
  const float price = level >= 20 ? kMaxUpgradeCost : 250.0f * std::pow(2.0f, static_cast<float>(level + 1));
  return static_cast<int>(price < kMaxUpgradeCost ? price : kMaxUpgradeCost);
}

// Returns the address of the live counter, so BuyItem adds through it and the shop page reads it.
int* ShopRules::CounterOf(int codeItem) {
  switch (codeItem) {
    case 1:
      return &Modules::totalKey;
    case 2:
      return &Modules::totalSkis;
    case 4:
      return &Modules::totalHeadStart;
    case 5:
      return &Modules::totalScoreBooster;
    default:
      return nullptr;
  }
}

// Keys have a counter but no case here, so they get -1 and can be bought without a limit.
int ShopRules::LimitOf(int codeItem) {
  switch (codeItem) {
    case 2:
      return Modules::maxHoverboard;
    case 4:
      return Modules::maxHeadstart;
    case 5:
      return Modules::maxScorebooster;
    default:
      return -1;
  }
}

int* ShopRules::LevelOf(int codeUpgrade) {
  switch (codeUpgrade) {
    case 0:
      return &Modules::levelUpgradeRocket;
    case 1:
      return &Modules::levelUpgradePower;
    case 2:
      return &Modules::levelUpgradeMagnet;
    case 3:
      return &Modules::levelUpgradeXPoint;
    case 4:
      return &Modules::levelUpgradeCable;
    case 5:
      return &Modules::levelUpgradeSkis;
    default:
      return nullptr;
  }
}

namespace {
// Must cover the codes of CounterOf: a code left out here would raise its counter in memory
// without saving it.
void SaveCounter(int codeItem) {
  switch (codeItem) {
    case 1:
      Modules::SaveKey();
      break;
    case 2:
      Modules::SaveSkis();
      break;
    case 4:
      Modules::SaveHeadStart();
      break;
    case 5:
      Modules::SaveScoreBooster();
      break;
    default:
      break;
  }
}

// Pairs with LevelOf in the same way.
void SaveLevel(int codeUpgrade) {
  switch (codeUpgrade) {
    case 0:
      Modules::SaveLevelRocket();
      break;
    case 1:
      Modules::SaveLevelPower();
      break;
    case 2:
      Modules::SaveLevelMagnet();
      break;
    case 3:
      Modules::SaveLevelXPoint();
      break;
    case 4:
      Modules::SaveLevelCable();
      break;
    case 5:
      Modules::SaveLevelSkis();
      break;
    default:
      break;
  }
}
}  // namespace

BuyResult ShopRules::BuyItem(int codeItem, int price) {
  int* counter = CounterOf(codeItem);
  // A price below 1 would give coins away: such an item is not for sale.
  if ((!counter && codeItem != kChestBox) || price < 1) return BuyResult::notForSale;
  if (Modules::totalCoin < price) return BuyResult::notEnoughCoins;
  const int limit = LimitOf(codeItem);
  // A limit of 0 refuses every purchase, while -1 skips the test. With a limit of 5, a count of 4
  // can still be raised to 5.
  if (counter && limit >= 0 && *counter >= limit) return BuyResult::atLimit;
  // The coins and what they bought reach the store together.
  QeltoSaveLoadData::SaveGroup group;
  Modules::totalCoin -= price;
  Modules::SaveCoin();
  if (counter) {
    *counter = SaturatingAdd(*counter, 1);
    SaveCounter(codeItem);
  } else {
    Modules::totalBoxPending = SaturatingAdd(Modules::totalBoxPending, 1);
    Modules::SaveBoxPending();
  }
  engine::Log::Info(
      engine::LogLine("shop: item ", codeItem, " bought for ", price, ", ", Modules::totalCoin, " coins left"));
  return BuyResult::bought;
}

// Charges the price passed in, not one worked out here, so the caller must refresh it from the
// current level first.
BuyResult ShopRules::BuyUpgrade(int codeUpgrade, int price) {
  int* level = LevelOf(codeUpgrade);
  if (!level || price < 1) return BuyResult::notForSale;
  if (Modules::totalCoin < price) return BuyResult::notEnoughCoins;
  if (*level >= Modules::maxLevelItem) return BuyResult::atLimit;
  QeltoSaveLoadData::SaveGroup group;
  *level += 1;
  Modules::totalCoin -= price;
  Modules::SaveCoin();
  SaveLevel(codeUpgrade);
  engine::Log::Info(engine::LogLine("shop: upgrade ", codeUpgrade, " to level ", *level, " for ", price));
  return BuyResult::bought;
}

}  // namespace bruvask
