/*
 * Holds the scene's small visual behaviours, which read the game's state from Modules and write to
 * materials, transforms or the world's render settings. They do not call one another; the fence
 * lights take their random times from DressingRandom. Most work is redone on each update from
 * current values, while the fence lights run on a chain of delayed calls and the shadow keeps a
 * spawned object that it must remove itself.
 */
#include "game/dressing/scene_dressing.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/platform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/state/modules.h"

namespace bruvask {

// One generator for all callers, created on the first call with a fixed seed. An added or
// reordered draw therefore changes the values later callers get.
engine::Random& DressingRandom() {
  static engine::Random random(0xD2E55);
  return random;
}

// --- Height fog ----------------------------------------------------------------------

void QeltoChangeHeightFog::RegisterMethods(engine::MethodTable<QeltoChangeHeightFog>& t) {
  t.Add("ResetValue", &QeltoChangeHeightFog::ResetValue);
}

// FixedUpdate writes only during flyScene and does not undo its changes afterwards, so this call
// is what brings back the full fog distances and the backdrop's colour.
void QeltoChangeHeightFog::ResetValue() {
  engine::FogSettings& fog = engine::RenderSettings::Of(GetWorld()).fog;
  fog.start = fogOrigin.x;
  fog.end = fogOrigin.y;
  if (matBGFakeCity) matBGFakeCity->color = colorOrigin;
}

void QeltoChangeHeightFog::FixedUpdate() {
  engine::GameObject* hero = Modules::mainCharacter.Get();
  if (!hero || Modules::statusGame != StatusGame::flyScene) return;
  // The share of maxHeight climbed. With the defaults, a hero at height 25 gives 0.5: fog from 35
  // to 65 and a half-transparent backdrop. At 50 the fog stops at its minimum of 0 to 30 and the
  // backdrop is gone.
  const float a = hero->Position().y / maxHeight;
  engine::FogSettings& fog = engine::RenderSettings::Of(GetWorld()).fog;
  fog.end = std::max(fogMinValue.y, fogOrigin.y * (1 - a));
  fog.start = std::max(fogMinValue.x, fogOrigin.x * (1 - a));
  if (matBGFakeCity) {
    engine::Color c = colorOrigin;
    c.a = std::max(0.0f, 1 - a);
    matBGFakeCity->color = c;
  }
}

// --- Sky -----------------------------------------------------------------------------

void QeltoRotateSkyBox::Update() {
  // The lowest effect level keeps the sky still.
  if (Modules::reducedEffect >= 2) return;
  std::shared_ptr<engine::Material> sky = myMatSky ? myMatSky : engine::RenderSettings::Of(GetWorld()).skybox;
  // The angle comes from total time rather than from per-frame additions, so it does not depend on
  // the frame rate. After a spell at the lowest effect level, the sky jumps to where it would have
  // been.
  if (sky) sky->SetFloat("_Rotation", static_cast<float>(engine::Time::time()) * speed);
}

// --- Fence lights ----------------------------------------------------------------------

void QeltoChangeLightFence::RegisterMethods(engine::MethodTable<QeltoChangeLightFence>& t) {
  t.Add("UpdateNewLight", &QeltoChangeLightFence::UpdateNewLight);
}

void QeltoChangeLightFence::RegisterReferences(engine::ReferenceList<QeltoChangeLightFence>& r) {
  r.Add(&QeltoChangeLightFence::myRenderer);
}

void QeltoChangeLightFence::DeclareNames(engine::NameUses<QeltoChangeLightFence>& n) { n.Invokes({"UpdateNewLight"}); }

void QeltoChangeLightFence::Show(const std::shared_ptr<engine::Material>& m) {
  // The renderer is looked up once, when the scene gave none. A missing material leaves the
  // previous one showing.
  if (!myRenderer) myRenderer = gameObject()->GetComponent<engine::MeshRenderer>();
  if (myRenderer && m) myRenderer->material = m;
}

void QeltoChangeLightFence::Start() {
  lightRedNow = true;
  lightYellowNow = false;
  Show(lightRed);
  Invoke("UpdateNewLight", DressingRandom().Range(timeChange.x, timeChange.y));
}

// The two flags hold the phase: red is (true, false), green (false, false) and yellow (false,
// true). Without a yellow material, green falls through to the last branch and goes straight back
// to red.
void QeltoChangeLightFence::UpdateNewLight() {
  if (lightRedNow) {
    lightRedNow = lightYellowNow = false;
    Show(lightGreen);
  } else if (lightYellow && !lightYellowNow) {
    lightYellowNow = true;
    Show(lightYellow);
  } else {
    lightRedNow = true;
    lightYellowNow = false;
    Show(lightRed);
  }
  // Each change books the next one, so the blinking would end if a path returned before this line.
  Invoke("UpdateNewLight", DressingRandom().Range(timeChange.x, timeChange.y));
}

// --- Rotating props --------------------------------------------------------------------

namespace {
// The turn is applied in the object's own frame. At 100 degrees a second, a step of 0.02 seconds
// turns it by 2 degrees.
void TurnAboutZ(engine::GameObject* g, float degrees) {
  g->SetLocalRotation(g->LocalRotation() * engine::Quat::Euler(0, 0, degrees));
}
}  // namespace

void QeltoRotateQuads::FixedUpdate() { TurnAboutZ(gameObject(), speedRotate * engine::Time::fixedDeltaTime()); }

void QeltoRotateZModels::RegisterMethods(engine::MethodTable<QeltoRotateZModels>& t) {
  t.Add("StartRotate", &QeltoRotateZModels::StartRotate);
  t.Add("StopRotate", &QeltoRotateZModels::StopRotate);
}

void QeltoRotateZModels::StartRotate() { startStatus = true; }

void QeltoRotateZModels::StopRotate() {
  startStatus = false;
  gameObject()->SetLocalEulerAngles(originAngle);
}

void QeltoRotateZModels::FixedUpdate() {
  if (startStatus) TurnAboutZ(gameObject(), speedRotate * engine::Time::fixedDeltaTime());
}

// With numChange at 15, a 1080 by 1920 screen gives q = 0 and -135. A 1920 by 1080 screen gives q
// = 1 and -135 + 25 = -110, and wider ones are clamped to that. A height of zero counts as
// portrait, which avoids dividing by zero.
float QeltoRotateParticleSpeed::Yaw(float numChange, int width, int height) {
  const int q = height == 0 ? 0 : width / height;  // whole-number division: portrait is 0
  const float y = -120 - numChange + numChange * 1.6666666f * static_cast<float>(q);
  return std::clamp(y, -135.0f, -110.0f);
}

void QeltoRotateParticleSpeed::Update() {
  engine::ScreenSize s;
  if (engine::Platform* p = engine::Platform::Current()) s = p->GetScreenSize();
  // Set on every frame, so a change of screen shape is followed at once; the x and z angles are
  // always forced to 0.
  gameObject()->SetLocalEulerAngles({0, Yaw(numChange, s.width, s.height), 0});
}

// --- Shadow ----------------------------------------------------------------------------

void QeltoShadowFixed::RegisterMethods(engine::MethodTable<QeltoShadowFixed>& t) {
  t.Add("SetActiveShadow", &QeltoShadowFixed::SetActiveShadow);
  t.Add("RemoveShadow", &QeltoShadowFixed::RemoveShadow);
}

void QeltoShadowFixed::RegisterReferences(engine::ReferenceList<QeltoShadowFixed>& r) {
  r.Add(&QeltoShadowFixed::pointRaycast);
}

// Works only while the main game or the high score container is visible. The shadow is hidden
// during bonusEffect and wherever the ray finds no ground, but the object is kept for reuse.
void QeltoShadowFixed::Update() {
  engine::GameObject* main = Modules::containMainGame.Get();
  engine::GameObject* high = Modules::containHighScore.Get();
  const bool mainShown = main && main->ActiveInHierarchy();
  const bool highShown = high && high->ActiveInHierarchy();
  if (!mainShown && !highShown) return;
  engine::GameObject* shadow = shadowShow.Get();
  if (Modules::statusGame == StatusGame::bonusEffect) {
    if (shadow && shadow->ActiveSelf()) shadow->SetActive(false);
    return;
  }
  const engine::Vec3 from = (pointRaycast ? pointRaycast : gameObject())->Position();
  engine::RaycastHit at;
  hit = engine::Physics::Raycast(from, {0, -1, 0}, at, maxDistance, colliderAllow);
  if (!hit) {
    if (shadow && shadow->ActiveSelf()) shadow->SetActive(false);
    return;
  }
  // The shadow is made at the first hit, under the container on show, with the high score one
  // preferred if both are. Later updates only move it and do not change its parent.
  if (!shadow && fakeShadow) {
    shadow = GetWorld().Instantiate(*fakeShadow, at.point, engine::Quat::Identity(), highShown ? high : main);
    shadowShow = shadow;
  }
  if (!shadow) return;
  if (!shadow->ActiveSelf()) shadow->SetActive(true);
  // Lifted by 0.1 so that it does not lie in the same plane as the ground and flicker.
  shadow->SetPosition({at.point.x, at.point.y + 0.1f, at.point.z});
}

// Hiding lasts only until the next Update that finds ground, which switches the shadow on again.
void QeltoShadowFixed::SetActiveShadow(bool value) {
  if (engine::GameObject* shadow = shadowShow.Get()) shadow->SetActive(value);
}

void QeltoShadowFixed::RemoveShadow() {
  if (engine::GameObject* shadow = shadowShow.Get()) GetWorld().Destroy(shadow);
  // Clearing the reference lets a later Update build a new shadow from the template.
  shadowShow = ObjectRef{};
}

// The shadow lives beside the hero, not under him: it goes with him.
void QeltoShadowFixed::OnDestroy() { RemoveShadow(); }

// --- The board on the back -------------------------------------------------------------

void QeltoCheckUseSkis::RegisterReferences(engine::ReferenceList<QeltoCheckUseSkis>& r) {
  r.Add(&QeltoCheckUseSkis::meshShowSkis);
  r.Add(&QeltoCheckUseSkis::boneControllSkis);
}

void QeltoCheckUseSkis::FixedUpdate() {
  if (!meshShowSkis || !boneControllSkis) return;
  // A child on the bone means a board is being ridden. With three boards owned the mesh shows
  // while the bone is empty, and hides once one is attached.
  const bool show = boneControllSkis->Children().empty() && Modules::totalSkis > 0;
  if (meshShowSkis->ActiveSelf() != show) meshShowSkis->SetActive(show);
}

// --- Label sizing ------------------------------------------------------------------------

void QeltoAutoScaleUILabel::RegisterReferences(engine::ReferenceList<QeltoAutoScaleUILabel>& r) {
  r.Add(&QeltoAutoScaleUILabel::myText);
  r.Add(&QeltoAutoScaleUILabel::background);
}

namespace {
engine::RectTransform* RectOf(engine::Component* c) {
  return c ? c->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}
// Counts code points, not bytes, so an accented letter stored in two bytes widens the label by one
// unit.
size_t Characters(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;  // a character's first byte
  return n;
}
}  // namespace

// Records how much wider the backing is than the text in the scene, and Update keeps that margin.
// It has to be measured before Update first resizes either of them.
void QeltoAutoScaleUILabel::Start() {
  if (!myText) myText = gameObject()->GetComponent<engine::Text>();
  if (engine::RectTransform* t = RectOf(myText); t && background)
    deltaWidth = background->SizeDelta().x - t->SizeDelta().x;
}

void QeltoAutoScaleUILabel::Update() {
  engine::RectTransform* t = RectOf(myText);
  if (!t || !background) return;
  // With the defaults, ten characters give 100 + 7 * 10 = 170 for the backing; a margin of 20
  // leaves 150 for the text. Sizes are written only when they differ, so an unchanged label is
  // left alone.
  const float width = widthStart + widthPerUnit * static_cast<float>(Characters(myText->text));
  if (background->SizeDelta().x != width) background->SetSizeDelta({width, background->SizeDelta().y});
  if (t->SizeDelta().x != width - deltaWidth) t->SetSizeDelta({width - deltaWidth, t->SizeDelta().y});
}

}  // namespace bruvask
