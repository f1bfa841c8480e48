// Per-world look: ambient light, linear fog, the sky, and the world bend. The game
// changes these at run time (fog distances during a balloon ride, the bend while
// running, the sky's rotation); the same values exist headless.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/core/world_system.h"
#include "engine/render/material.h"

namespace engine {

class World;

struct FogSettings {
  bool enabled = true;
  Color color = Color::Hex(0xCFE6F5);
  float start = 70;   // distance from the camera where fog begins
  float end = 130;    // distance where it is complete
  // Fog amount 0..1 at a distance (linear).
  float Amount(float distance) const;
};

// The curved world: geometry ahead of the camera is pushed sideways and down in
// proportion to the square of its distance past the bias. Positive horizontal bend
// pushes to the camera's right, positive vertical bend pushes down.
struct WorldBend {
  float horizontalBend = 0;
  float verticalBend = 0;
  float horizontalBias = 0;
  float verticalBias = 0;
  static constexpr float kScale = 0.001f;
  // Offset (x along the camera's flat right, y up) at a distance ahead.
  Vec2 Offset(float distanceAhead) const;
  bool IsFlat() const { return horizontalBend == 0 && verticalBend == 0; }
};

class RenderSettings : public WorldSystem {
 public:
  // The world's settings, made on first use.
  static RenderSettings& Of(World& world);

  Color ambient = Color{0.55f, 0.58f, 0.65f, 1};
  FogSettings fog;
  std::shared_ptr<Material> skybox;  // null: cameras that clear to the sky use their colour
  WorldBend bend;
};

}  // namespace engine
