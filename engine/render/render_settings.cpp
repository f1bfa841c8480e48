// Render settings, fog and bend curves.
#include "engine/render/render_settings.h"

#include "engine/core/world.h"

namespace engine {

float FogSettings::Amount(float d) const {
  if (!enabled) return 0;
  // An end at or before the start turns the ramp into a step at end and avoids dividing by zero.
  if (end <= start) return d >= end ? 1.0f : 0.0f;
  return Clamp01((d - start) / (end - start));
}

Vec2 WorldBend::Offset(float d) const {
  // Nothing bends before the bias: with bend 2, bias 10 and distance 30 the offset is 2 * 400 *
  // 0.001 = 0.8.
  float dx = std::max(0.0f, d - horizontalBias);
  float dy = std::max(0.0f, d - verticalBias);
  return {horizontalBend * dx * dx * kScale, -verticalBend * dy * dy * kScale};
}

RenderSettings& RenderSettings::Of(World& world) {
  if (auto* s = world.GetSystem<RenderSettings>()) return *s;
  return *world.AddSystem<RenderSettings>();
}

}  // namespace engine
