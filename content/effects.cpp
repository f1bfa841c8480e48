// Sparkles for coins popping in, bursts for pick-ups.
#include "content/effects.h"

#include <memory>

#include "content/route_builder.h"
#include "content/sounds.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/painter.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/particles.h"
#include "game/run/world/qelto_high_items_manager.h"
#include "game/state/modules.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleEmitter;
using engine::ParticleSettings;

std::shared_ptr<engine::Material> SparkMaterial() {
  static const std::shared_ptr<engine::Material> m = [] {
    auto mat = engine::MakeMaterial("RunSpark", Color::White(), engine::ShaderKind::Billboard);
    mat->texture = SparkleTexture();
    mat->blend = engine::BlendMode::Alpha;
    return mat;
  }();
  return m;
}

// A one-shot burst that neither loops nor starts by itself.
ParticleEmitter* Burst(engine::World& w, GameObject* parent, const char* name, int count, float speed, float size,
                       Color a, Color b, engine::ParticleSpace space) {
  GameObject* g = w.CreateObject(name, parent);
  auto* e = g->AddComponent<ParticleEmitter>();
  ParticleSettings& s = e->settings;
  s.looping = false;
  s.playOnAwake = false;
  s.duration = 0.5f;
  s.rate = 0;
  s.bursts = {{0, count}};
  s.maxParticles = count;
  s.shape = engine::ParticleShape::Sphere;
  s.radius = 0.3f;
  s.lifetimeMin = 0.3f;
  s.lifetimeMax = 0.5f;
  s.speedMin = speed * 0.6f;
  s.speedMax = speed;
  s.sizeMin = size * 0.7f;
  s.sizeMax = size;
  s.sizeAtDeath = 0.2f;
  s.drag = 3;
  s.rotationMax = 3.14159f;
  s.colorA = a;
  s.colorB = b;
  s.tintAtDeath = Color{1, 1, 1, 0};
  s.space = space;
  g->AddComponent<engine::ParticleRenderer>()->material = SparkMaterial();
  e->Stop(true, true);  // an emitter starts as it is added; these wait for their pick-up
  return e;
}

}  // namespace

std::shared_ptr<engine::Texture> SparkleTexture() {
  static const std::shared_ptr<engine::Texture> t = [] {
    engine::Painter p(64, 64);
    p.FillRadialGradient({32, 32}, 30, Color{1, 1, 1, 0.7f}, Color{1, 1, 1, 0});
    p.FillStar({32, 32}, 30, 5, 4, Color{1, 1, 1, 1});
    return p.ToTexture("Sparkle");
  }();
  return t;
}

GameObject* CreateRunEffects(engine::World& w) {
  for (GameObject* root : w.Roots())
    if (root->Name() == "PoolOthers" && root->GetComponent<bruvask::QeltoHighItemsManager>()) {
      bruvask::Modules::poolOthers = root;
      return root;
    }
  GameObject* root = w.CreateObject("PoolOthers");
  w.DontDestroyOnLoad(root);
  auto* m = root->AddComponent<bruvask::QeltoHighItemsManager>();
  const Color gold{1, 0.85f, 0.3f, 1}, white{1, 1, 1, 1};
  // Sparkles ride on their coin, so they are local to it.
  for (int i = 0; i < 8; ++i) {
    GameObject* g = w.CreateObject("ParCoin", root);
    Burst(w, g, "Spark", 6, 1.5f, 0.7f, gold, white, engine::ParticleSpace::Local);
    m->listParCoins.push_back(g);
  }
  const engine::AudioClip* coinSound = FindSound("audioCoin");
  for (int i = 0; i < 6; ++i) {
    GameObject* g = w.CreateObject("ParEatCoin", root);
    g->AddComponent<bruvask::QeltoPlayParticle>()->audioPlay = coinSound;
    Burst(w, g, "Burst", 10, 4, 0.6f, gold, Color{1, 0.95f, 0.6f, 1}, engine::ParticleSpace::World);
    m->listParEatCoins.push_back(g);
  }
  for (int i = 0; i < 3; ++i) {
    GameObject* g = w.CreateObject("ParEatItem", root);
    g->AddComponent<bruvask::QeltoPlayParticle>()->audioPlay = bruvask::Modules::audioSurprise;
    Burst(w, g, "Burst", 16, 5, 0.9f, Color{0.4f, 0.85f, 1, 1}, white, engine::ParticleSpace::World);
    m->listParEatItems.push_back(g);
  }
  // The sky's coins and power-ups, laid while the hero flies; a lane run has at most 29
  // coins 5 apart, so forty cover the sky ahead with room to spare.
  m->heighItems = 21;  // level with him at the flights' height of 20
  for (int i = 0; i < 40; ++i) m->listCoins.push_back(BuildSkyCoin(w, root));
  for (bruvask::TypeItems kind :
       {bruvask::TypeItems::magnet, bruvask::TypeItems::magnet, bruvask::TypeItems::sneaker, bruvask::TypeItems::xpoint,
        bruvask::TypeItems::xpoint, bruvask::TypeItems::jetpack, bruvask::TypeItems::hoverbike})
    m->listItems.push_back(BuildSkyItem(w, root, kind));
  bruvask::Modules::poolOthers = root;
  return root;
}

}  // namespace content
