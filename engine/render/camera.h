// A camera renders the layers in its mask, in depth order with the other cameras,
// into its viewport of the screen or into a render texture (hero previews shown in
// UI pages). It looks along its object's +z with +y up.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/render/geometry.h"
#include "engine/render/render_registry.h"
#include "engine/render/texture.h"

namespace engine {

enum class Projection : uint8_t { Perspective, Orthographic };
enum class ClearFlags : uint8_t { Sky, SolidColor, DepthOnly, Nothing };

class Camera : public ComponentT<Camera> {
 public:
  Projection projection = Projection::Perspective;
  float fieldOfView = 60;       // vertical, degrees
  float orthographicSize = 5;   // half the view height, world units
  float nearClip = 0.3f;
  float farClip = 1000;
  ClearFlags clearFlags = ClearFlags::Sky;
  Color backgroundColor = Color::Hex(0x304060);
  Rect viewport{0, 0, 1, 1};    // fraction of the target, origin lower left
  float depth = 0;              // lower draws first
  LayerMask cullingMask = kAllLayers;
  std::shared_ptr<Texture> targetTexture;  // null: the screen
  bool worldBend = true;        // apply the world bend to what it sees
  bool fog = true;
  bool drawOverUi = false;      // a screen camera drawn after the UI overlay

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  // Viewport in pixels of a target of the given size.
  Rect PixelRect(int targetWidth, int targetHeight) const;
  // World point to target pixels (origin lower left); z is the distance ahead.
  Vec3 WorldToScreenPoint(Vec3 world, int targetWidth, int targetHeight) const;

 protected:
  void OnEffectiveChanged(bool effective) override;

 private:
  RegistrySlot slot_;
};

// The one directional light: shines along its object's +z.
class Light : public ComponentT<Light> {
 public:
  Color color = Color::White();
  float intensity = 1;
  Vec3 Direction() const;

 protected:
  void OnEffectiveChanged(bool effective) override;

 private:
  RegistrySlot slot_;
};

}  // namespace engine
