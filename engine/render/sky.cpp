// Sky material set-up and the CPU copy of its gradient.
#include "engine/render/sky.h"

#include <cmath>

namespace engine {

std::shared_ptr<Material> MakeGradientSky(Color top, Color horizon, Color bottom) {
  auto m = std::make_shared<Material>("Sky", ShaderKind::Sky);
  m->SetColor("_TopColor", top);
  m->SetColor("_HorizonColor", horizon);
  m->SetColor("_BottomColor", bottom);
  m->SetColor("_CloudColor", Color{1, 1, 1, 1});
  m->SetFloat("_Rotation", 0);
  m->SetFloat("_Clouds", 0.6f);
  m->receiveFog = false;
  return m;
}

Color SkyGradient(const Material& sky, float e) {
  Color top = sky.GetColor("_TopColor"), hor = sky.GetColor("_HorizonColor");
  Color bot = sky.GetColor("_BottomColor");
  if (e >= 0) {
    // The exponent below 1 makes the colour leave the horizon quickly: an elevation of 0.1 is
    // already about a quarter of the way to the top.
    float t = std::pow(Clamp01(e), 0.6f);
    return Lerp(hor, top, t);
  }
  // Tripling the depth reaches the full bottom colour a third of the way down, at -1/3.
  float t = std::pow(Clamp01(-e * 3.0f), 0.8f);
  return Lerp(hor, bot, t);
}

}  // namespace engine
