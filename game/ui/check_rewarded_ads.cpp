/*
 * Matches each non-null button's active state to whether AdControl has a rewarded advert ready,
 * checking at Start and then whenever more than five seconds have built up.
 */
#include "game/ui/check_rewarded_ads.h"

#include "engine/core/time.h"
#include "game/ads/ad_control.h"

namespace bruvask {

namespace {
constexpr float kCheckSeconds = 5;
}

void CheckRewardedAds::Start() { Check(); }

void CheckRewardedAds::Update() {
  time += engine::Time::deltaTime();
  if (time <= kCheckSeconds) return;
  time = 0;
  Check();
}

void CheckRewardedAds::Check() {
  const bool ready = AdControl::control && AdControl::control->RewardedReady();
  for (engine::GameObject* b : buttons)
    if (b && b->ActiveSelf() != ready) b->SetActive(ready);
}

}  // namespace bruvask
