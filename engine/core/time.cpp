// Static clock access through the current world.
#include "engine/core/time.h"

#include "engine/core/world.h"

namespace engine {

namespace {
// Looks up the current world's TimeState afresh on each call, so the accessors follow a change of
// world. Without a world they share one static fallback, which reads as defaults and also takes
// SetTimeScale's writes.
TimeState& T() {
  static TimeState none;
  World* w = World::Current();
  return w ? w->GetTime() : none;
}
}  // namespace

float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::timeScale() { return T().timeScale; }
// Negative scales become 0, which halts scaled time while unscaled time runs on.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
double Time::time() { return T().time; }
double Time::unscaledTime() { return T().unscaledTime; }
int64_t Time::frameCount() { return T().frameCount; }

}  // namespace engine
