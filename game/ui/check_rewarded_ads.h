// Shows the watch-an-advert buttons only while a rewarded advert is ready. It sits on
// an object that stays active (the screen's canvas) and toggles only the buttons, so
// a button hidden while nothing was loaded comes back once something is.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace bruvask {

class CheckRewardedAds : public engine::BehaviourT<CheckRewardedAds> {
 public:
  float time = 0;  // seconds since the last check
  std::vector<engine::GameObject*> buttons;

  void Start() override;
  void Update() override;
  void Check();
};

}  // namespace bruvask
