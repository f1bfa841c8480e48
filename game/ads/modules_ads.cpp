// The advert rules of the game state: interstitial pacing and the rewarded grant.
#include <algorithm>

#include "engine/core/random.h"
#include "game/ads/ad_control.h"
#include "game/state/modules.h"
#include "game/state/saturating.h"

namespace bruvask {

void Modules::CheckShowAds() {
  if (runTimeShowInterstitial < timeShowInterstitial - 1) {
    runTimeShowInterstitial += 1;
    return;
  }
  if (AdControl::control) AdControl::control->showGoogleAd();
  runTimeShowInterstitial = 0;
}

void Modules::RewardKeysSkis() {
  auto draw = [](engine::Vec2 bounds) {
    return engine::Random::Global().Range(engine::RoundToInt(bounds.x), engine::RoundToInt(bounds.y));
  };
  if (itemBonusViewAds == "Skis") {
    const int n = draw(numberSkisBonus);
    totalSkis = static_cast<int>(std::min<long long>(static_cast<long long>(totalSkis) + n, maxHoverboard));
    SaveSkis();
  } else if (itemBonusViewAds == "Key") {
    const int n = draw(numberKeyBonus);
    totalKey = SaturatingAdd(totalKey, n);  // no ceiling, but never a wrap into a negative count
    SaveKey();
  }
}

}  // namespace bruvask
