// How a surface is drawn: shader kind, colour, optional texture, blending, and
// named float and colour parameters that shaders and game code read (e.g. the
// sky's "_Rotation").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_resource.h"
#include "engine/render/texture.h"

namespace engine {

enum class ShaderKind : uint8_t {
  Lit,        // directional light + ambient, fog, bend
  Unlit,      // colour and texture only, fog, bend
  Sky,        // full-screen gradient dome; see sky.h
  Billboard,  // camera-facing particles
};

enum class BlendMode : uint8_t { Opaque, Alpha, Additive };

class Material : public RenderResource {
 public:
  explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Lit)
      : name(std::move(name)), shader(shader) {}

  std::string name;
  ShaderKind shader = ShaderKind::Lit;
  Color color = Color::White();
  std::shared_ptr<Texture> texture;
  BlendMode blend = BlendMode::Opaque;
  // Draw order group: below 2500 is opaque (front to back), above is blended (back
  // to front). -1 picks 2000 or 3000 from the blend mode.
  int renderQueue = -1;
  bool cullBackFaces = true;
  bool receiveFog = true;
  // Texels with alpha below this are cut (0 = off).
  float alphaCutoff = 0;
  // Blended surfaces that sit on others (blob shadows, decals) get pulled toward the
  // camera a little to avoid flicker.
  bool decal = false;

  int RenderQueue() const;
  bool IsTransparent() const { return RenderQueue() >= 2500; }

  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float fallback = 0) const;
  bool HasFloat(std::string_view key) const;
  void SetColor(std::string_view key, Color value);
  Color GetColor(std::string_view key, Color fallback = Color::White()) const;

 private:
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, Color>> colors_;
};

std::shared_ptr<Material> MakeMaterial(std::string name, Color color, ShaderKind shader = ShaderKind::Lit);

}  // namespace engine
