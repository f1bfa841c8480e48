// The sky: a gradient dome drawn behind everything by cameras that clear to the sky.
// Colours "_TopColor", "_HorizonColor", "_BottomColor"; "_Rotation" turns the cloud
// band about the vertical axis (degrees); "_Clouds" is the band's strength (0..1).
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine {

std::shared_ptr<Material> MakeGradientSky(Color top, Color horizon, Color bottom);

// The gradient alone (no clouds) at an elevation sin(angle above the horizon),
// -1..1; the shader computes the same curve.
Color SkyGradient(const Material& sky, float elevation);

// Where the cloud band lies (elevations); above it the sky is the pure gradient.
constexpr float kSkyCloudBandTop = 0.42f;

}  // namespace engine
