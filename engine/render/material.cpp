// Material parameters.
#include "engine/render/material.h"

namespace engine {

// Settles a material's draw order and keeps its named parameters. A queue of 0 or more wins over
// the blend mode, while a negative one is derived from it. Floats and colours sit in small vectors
// searched in order, so lookups need no temporary string.
int Material::RenderQueue() const {
  if (renderQueue >= 0) return renderQueue;
  return blend == BlendMode::Opaque ? 2000 : 3000;
}

void Material::SetFloat(std::string_view key, float value) {
  for (auto& [k, v] : floats_)
    if (k == key) {
      v = value;
      return;
    }
  // Reached only when no entry matched, which keeps each key unique in the list.
  floats_.emplace_back(std::string(key), value);
}

float Material::GetFloat(std::string_view key, float fallback) const {
  for (auto& [k, v] : floats_)
    if (k == key) return v;
  return fallback;
}

bool Material::HasFloat(std::string_view key) const {
  for (auto& kv : floats_)
    if (kv.first == key) return true;
  return false;
}

void Material::SetColor(std::string_view key, Color value) {
  for (auto& [k, v] : colors_)
    if (k == key) {
      v = value;
      return;
    }
  colors_.emplace_back(std::string(key), value);
}

// A missing key gives the fallback and adds nothing.
Color Material::GetColor(std::string_view key, Color fallback) const {
  for (auto& [k, v] : colors_)
    if (k == key) return v;
  return fallback;
}

std::shared_ptr<Material> MakeMaterial(std::string name, Color color, ShaderKind shader) {
  auto m = std::make_shared<Material>(std::move(name), shader);
  m->color = color;
  return m;
}

}  // namespace engine
