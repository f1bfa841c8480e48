// Effect pools reused in list order: nothing is created while a run plays.
#include "game/run/world/qelto_high_items_manager.h"

#include "engine/core/game_object.h"
#include "engine/render/particles.h"
#include "game/state/modules.h"

namespace bruvask {

namespace {

engine::ParticleEmitter* FirstEmitter(const engine::GameObject* g) {
  if (!g) return nullptr;
  if (auto* e = g->GetComponent<engine::ParticleEmitter>()) return e;
  const auto& kids = g->Children();
  return kids.empty() ? nullptr : kids.front()->GetComponent<engine::ParticleEmitter>();
}

}  // namespace

void QeltoPlayParticle::RegisterMethods(engine::MethodTable<QeltoPlayParticle>& t) {
  t.Add("Play", &QeltoPlayParticle::Play);
}

void QeltoPlayParticle::Play(bool isCoins) {
  Modules::PlayAudioClipFree(audioPlay, isCoins);
  for (engine::GameObject* c : gameObject()->Children())
    if (auto* e = c->GetComponent<engine::ParticleEmitter>()) e->Play(false);
}

bool QeltoPlayParticle::IsPlay() const {
  const auto& kids = gameObject()->Children();
  if (kids.empty()) return false;
  auto* e = kids.front()->GetComponent<engine::ParticleEmitter>();
  return e && e->IsPlaying();
}

void QeltoHighItemsManager::RegisterMethods(engine::MethodTable<QeltoHighItemsManager>& t) {
  t.Add("ResetAllItems", &QeltoHighItemsManager::ResetAllItems);
}

void QeltoHighItemsManager::RegisterReferences(engine::ReferenceList<QeltoHighItemsManager>& r) {
  r.Add(&QeltoHighItemsManager::listParCoins);
  r.Add(&QeltoHighItemsManager::listParEatCoins);
  r.Add(&QeltoHighItemsManager::listParEatItems);
  r.Add(&QeltoHighItemsManager::listCoins);
  r.Add(&QeltoHighItemsManager::listItems);
}

void QeltoHighItemsManager::ResetAllItems() {
  for (auto* list : {&listCoins, &listItems})
    for (engine::GameObject* o : *list)
      if (o) o->SetActive(false);
}

void QeltoHighItemsManager::PlayEffectCoin(engine::GameObject* parent) {
  for (engine::GameObject* g : listParCoins) {
    engine::ParticleEmitter* e = FirstEmitter(g);
    if (!e || e->IsPlaying()) continue;
    g->SetParent(parent);
    g->SetLocalPosition({});
    g->SetActive(true);
    e->Play(false);  // one emitter: no search of the children, which would allocate
    return;
  }
}

void QeltoHighItemsManager::PlayFree(const std::vector<engine::GameObject*>& pool, engine::Vec3 at, bool isCoins) {
  for (engine::GameObject* g : pool) {
    auto* p = g ? g->GetComponent<QeltoPlayParticle>() : nullptr;
    if (!p || p->IsPlay()) continue;
    g->SetPosition(at);
    p->Play(isCoins);
    return;
  }
}

void QeltoHighItemsManager::PlayEffectEatCoins(float x, float y, float z) {
  PlayFree(listParEatCoins, {x, y, z}, true);
}

void QeltoHighItemsManager::PlayEffectEatItems(float x, float y, float z) {
  PlayFree(listParEatItems, {x, y, z}, false);
}

}  // namespace bruvask
