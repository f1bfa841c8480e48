// The main game page's swipe thresholds, in reference-screen pixels. The page copies
// its scene values into the origin pair when it is created; the sensitivity setting
// moves the minimums, and the page that lives follows every change at once.
#pragma once

#include <functional>

namespace bruvask {

struct SwipeThresholds {
  float originSwipeDistX = 50;
  float originSwipeDistY = 50;
  float minSwipeDistX = 50;
  float minSwipeDistY = 50;
  // Set by the page while it lives; told the new minimums after every change.
  std::function<void(float minX, float minY)> onChanged;
  const void* listener = nullptr;  // who set onChanged

  void Changed() const {
    if (onChanged) onChanged(minSwipeDistX, minSwipeDistY);
  }

  // The thresholds the main game page uses.
  static SwipeThresholds& MainGame() {
    static SwipeThresholds thresholds;
    return thresholds;
  }
};

}  // namespace bruvask
