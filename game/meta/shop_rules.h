// What the shop sells and on what terms, apart from its page: item and upgrade codes,
// limits, the upgrade price list, and buying. Every purchase is banked and saved
// before it returns; a refusal changes nothing.
#pragma once

namespace bruvask {

// Items: 0 coins (shown only), 1 key, 2 hoverboard, 3 chest box, 4 head start, 5 score booster.
// Upgrades: 0 jetpack, 1 sneakers, 2 magnet, 3 multiplier, 4 hoverbike, 5 hoverboard.
enum class BuyResult { bought, notEnoughCoins, atLimit, notForSale };

class ShopRules {
 public:
  static constexpr int kChestBox = 3;
  static constexpr float kMaxUpgradeCost = 256000;

  // 250 x 2^(level + 1), at most 256000.
  static int UpgradePrice(int level);
  // The counter an item code adds to, or null (coins, the chest box, unknown codes).
  static int* CounterOf(int codeItem);
  // Its upper limit; -1 for none.
  static int LimitOf(int codeItem);
  // The level an upgrade code raises, or null.
  static int* LevelOf(int codeUpgrade);

  // Coins are checked before the limit. A chest box is paid for and waits in the store
  // as a pending box until the mystery-box page pays its prize.
  static BuyResult BuyItem(int codeItem, int price);
  static BuyResult BuyUpgrade(int codeUpgrade, int price);
};

}  // namespace bruvask
