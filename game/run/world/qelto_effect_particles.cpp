/*
 * Plays and stops the particle emitters on an object's direct children, and from Play until Stop
 * holds a hero-following object at his position plus an offset, renewed in each LateUpdate.
 */
#include "game/run/world/qelto_effect_particles.h"

#include "engine/render/particles.h"
#include "game/state/modules.h"

namespace bruvask {

void QeltoEffectParticles::RegisterMethods(engine::MethodTable<QeltoEffectParticles>& t) {
  t.Add("Play", &QeltoEffectParticles::Play);
  t.Add("Stop", &QeltoEffectParticles::Stop);
}

void QeltoEffectParticles::Play() {
  playing = true;
  // Moved before the emitters start, so they do not begin where the effect last stood.
  MoveToHero();
  for (engine::GameObject* c : gameObject()->Children())
    if (auto* e = c->GetComponent<engine::ParticleEmitter>()) e->Play(false);
}

void QeltoEffectParticles::Stop() {
  playing = false;
  // What is out fades on its own.
  for (engine::GameObject* c : gameObject()->Children())
    if (auto* e = c->GetComponent<engine::ParticleEmitter>()) e->Stop(false, false);
}

void QeltoEffectParticles::LateUpdate() {
  if (playing) MoveToHero();
}

void QeltoEffectParticles::MoveToHero() {
  if (!followHero) return;
  // Without a hero the effect keeps its last place.
  if (engine::GameObject* hero = Modules::mainCharacter.Get()) gameObject()->SetPosition(hero->Position() + offsetHero);
}

}  // namespace bruvask
