// The main game page's swipe thresholds, in reference-screen pixels. The page copies
// its scene values into the origin pair when it is created and reads the minimums on
// every swipe; the sensitivity setting moves the minimums.
#pragma once

namespace bruvask {

struct SwipeThresholds {
  float originSwipeDistX = 50;
  float originSwipeDistY = 50;
  float minSwipeDistX = 50;
  float minSwipeDistY = 50;

  // The thresholds the main game page uses.
  static SwipeThresholds& MainGame() {
    static SwipeThresholds thresholds;
    return thresholds;
  }
};

}  // namespace bruvask
