// Frame and game time. Read through Time:: from anywhere on the main thread.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
  float deltaTime = 0;           // scaled frame time (the fixed step inside fixed callbacks)
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are cut, so a stall cannot explode the sim
  double time = 0;               // scaled game time at the start of this frame
  double unscaledTime = 0;
  double fixedTime = 0;
  int64_t frameCount = 0;
  int64_t fixedStepCount = 0;
  bool inFixedStep = false;
};

// Static access to the current world's clock, the way game code expects it.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static double time();
  static double unscaledTime();
  static int64_t frameCount();
  // The frame rate the game asks its window loop to hold; 0 until it asks.
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps < 0 ? 0 : fps; }

 private:
  static inline int targetFrameRate_ = 0;
};

}  // namespace engine
