// Small behaviours that dress the scenes, each working alone on its object: height
// fog while flying, the turning sky, blinking fence lights, rotating props, the
// particle angle for the screen's shape, the hero's blob shadow placed by a ray, the
// board on his back, and a label whose backing grows with its text.
#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "game/state/scene_refs.h"

namespace engine {
class Material;
class MeshRenderer;
class RectTransform;
class Text;
}  // namespace engine

namespace bruvask {

// The draws of the look: never shifting the rolls the route makes from the same seed.
engine::Random& DressingRandom();

// Thins the fog as the hero climbs during a balloon flight, and fades the city backdrop.
class QeltoChangeHeightFog : public engine::BehaviourT<QeltoChangeHeightFog> {
 public:
  engine::Vec2 fogOrigin{70, 130};  // fog start and end
  engine::Vec2 fogMinValue{0, 30};
  float maxHeight = 50;
  engine::Color colorOrigin{1, 1, 1, 1};
  std::shared_ptr<engine::Material> matBGFakeCity;

  static void RegisterMethods(engine::MethodTable<QeltoChangeHeightFog>& t);
  void ResetValue();
  void FixedUpdate() override;
};

class QeltoRotateSkyBox : public engine::BehaviourT<QeltoRotateSkyBox> {
 public:
  float speed = 1;
  std::shared_ptr<engine::Material> myMatSky;

  void Update() override;
};

// A light that turns red, green, yellow (when it has one) and red again at random times.
class QeltoChangeLightFence : public engine::BehaviourT<QeltoChangeLightFence> {
 public:
  engine::Vec2 timeChange{5, 10};
  bool lightRedNow = true;
  bool lightYellowNow = false;
  std::shared_ptr<engine::Material> lightRed, lightGreen, lightYellow;
  engine::MeshRenderer* myRenderer = nullptr;

  static void RegisterMethods(engine::MethodTable<QeltoChangeLightFence>& t);
  static void RegisterReferences(engine::ReferenceList<QeltoChangeLightFence>& r);
  static void DeclareNames(engine::NameUses<QeltoChangeLightFence>& n);
  void Start() override;
  void UpdateNewLight();

 private:
  void Show(const std::shared_ptr<engine::Material>& m);
};

class QeltoRotateQuads : public engine::BehaviourT<QeltoRotateQuads> {
 public:
  float speedRotate = 100;
  void FixedUpdate() override;
};

class QeltoRotateZModels : public engine::BehaviourT<QeltoRotateZModels> {
 public:
  bool startStatus = false;
  float speedRotate = 100;
  engine::Vec3 originAngle;

  static void RegisterMethods(engine::MethodTable<QeltoRotateZModels>& t);
  void StartRotate();
  void StopRotate();
  void FixedUpdate() override;
};

// Turns a particle effect for the screen's shape: portrait screens get the steepest angle.
class QeltoRotateParticleSpeed : public engine::BehaviourT<QeltoRotateParticleSpeed> {
 public:
  float numChange = 15;
  void Update() override;
  // The yaw for a screen of that many pixels.
  static float Yaw(float numChange, int width, int height);
};

// The hero's blob shadow on whatever is under him, found by a ray straight down.
class QeltoShadowFixed : public engine::BehaviourT<QeltoShadowFixed> {
 public:
  engine::GameObject* pointRaycast = nullptr;  // the ray's start
  engine::GameObject* fakeShadow = nullptr;    // the shadow's template
  ObjectRef shadowShow;                        // the shadow made from it
  engine::LayerMask colliderAllow = engine::kAllLayers;
  bool hit = false;
  float maxDistance = 50;

  static void RegisterMethods(engine::MethodTable<QeltoShadowFixed>& t);
  static void RegisterReferences(engine::ReferenceList<QeltoShadowFixed>& r);
  void Update() override;
  void OnDestroy() override;
  void SetActiveShadow(bool value);
  void RemoveShadow();
};

// The board on the hero's back: shown while he owns one and rides none.
class QeltoCheckUseSkis : public engine::BehaviourT<QeltoCheckUseSkis> {
 public:
  engine::GameObject* meshShowSkis = nullptr;
  engine::GameObject* boneControllSkis = nullptr;

  static void RegisterReferences(engine::ReferenceList<QeltoCheckUseSkis>& r);
  void FixedUpdate() override;
};

// A label's backing as wide as its text needs.
class QeltoAutoScaleUILabel : public engine::BehaviourT<QeltoAutoScaleUILabel> {
 public:
  float widthPerUnit = 7;
  float widthStart = 100;
  engine::Text* myText = nullptr;
  float deltaWidth = 0;
  engine::RectTransform* background = nullptr;

  static void RegisterReferences(engine::ReferenceList<QeltoAutoScaleUILabel>& r);
  void Start() override;
  void Update() override;
};

}  // namespace bruvask
