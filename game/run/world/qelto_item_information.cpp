// Rolling, spinning, retiring and popping in the route's collectables.
#include "game/run/world/qelto_item_information.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/run/world/qelto_barrier_manager.h"
#include "game/run/world/qelto_high_items_manager.h"
#include "game/state/modules.h"

namespace bruvask {

// Decides whether a collectable appears and runs it while it does. CallStart applies the bars of
// the moment, rolls the odds, prepares the model and sets startNow, without which FixedUpdate does
// nothing. Coins and sky items start with their children hidden and checkShowItems set, and
// UpdateShowItems reveals them once they are in range. An item ends by passing behind the hero, or
// through ResetItem when a magnet flight is over.
void QeltoItemInformation::RegisterMethods(engine::MethodTable<QeltoItemInformation>& t) {
  t.Add("CallStart", &QeltoItemInformation::CallStart);
  t.Add("ResetItem", &QeltoItemInformation::ResetItem);
  t.Add("UpdateShowItems", &QeltoItemInformation::UpdateShowItems);
}

void QeltoItemInformation::RegisterReferences(engine::ReferenceList<QeltoItemInformation>& r) {
  r.Add(&QeltoItemInformation::pointFllow);
  r.Add(&QeltoItemInformation::meshShow);
  r.Add(&QeltoItemInformation::objectOther);
}

// The earlier copy is destroyed first, so a reused item doesn't pile up models; meshShow then
// points at the new one, which FixedUpdate spins.
void QeltoItemInformation::ReplaceModel(engine::GameObject* model) {
  if (meshShow) GetWorld().Destroy(meshShow);
  meshShow = GetWorld().Instantiate(*model, gameObject());
  meshShow->SetLocalPosition({});
  meshShow->SetActive(true);
}

// An item turned away by these first checks is hidden without offering its place to objectOther;
// only a lost roll does that.
void QeltoItemInformation::CallStart() {
  const float z = gameObject()->Position().z;
  if (!RouteContentMayShow(z)) return Hide();
  if ((Modules::useRocket || Modules::useCable) && !heightItem) return Hide();
  if (typeItem == TypeItems::missions && Modules::dataMissionsUse.empty()) return Hide();
  if (typeItem == TypeItems::challenge && Modules::dataChallengeUse.empty()) return Hide();

  // The draw is 0 to 99, so 100 passes every time and 0 never does.
  if (engine::Random::Global().Range(0, 100) < percentShow) {
    if (typeItem == TypeItems::coin || heightItem) {
      // Only the children are hidden: the item itself stays active so that its FixedUpdate can
      // reveal them later.
      for (engine::GameObject* c : gameObject()->Children()) c->SetActive(false);
      checkShowItems = true;
    }
    if (typeItem == TypeItems::missions) {
      const auto& missions = Modules::listMissions;
      const int i = Modules::indexItemMissions;
      // An index outside the list leaves the present model in place.
      if (i >= 0 && static_cast<size_t>(i) < missions.size())
        if (engine::GameObject* model = missions[static_cast<size_t>(i)].model.Get()) ReplaceModel(model);
    }
    if (typeItem == TypeItems::challenge) {
      // The number collected is also the index of the next entry needed: with 2 collected, entry
      // 2, the third, is taken.
      const size_t k = Modules::listTextColect.size();
      // Every letter already collected: there is nothing left for this one to stand for.
      if (k >= Modules::listTextRequire.size()) return Hide();
      valueText = Modules::listTextRequire[k];
      indexText = static_cast<int>(k);
      engine::GameObject* model = nullptr;
      for (const ListChallengeClass& c : Modules::listChallenge)
        if (c.value == valueText) {
          model = c.model.Get();
          break;
        }
      if (!model) return Hide();  // no wrong letter on the road
      ReplaceModel(model);
    }
    startNow = true;
    return;
  }
  if (objectOther) ShowAlternative(objectOther);
  Hide();
}

void QeltoItemInformation::ResetItem() {
  startNow = false;
  if (meshShow) meshShow->SetLocalRotation(engine::Quat{});
}

// An item without children counts as shown. The magnet search asks this so that it doesn't pull
// coins that have yet to pop in.
bool QeltoItemInformation::ShownToHero() const {
  const auto& kids = gameObject()->Children();
  return kids.empty() || kids.front()->ActiveSelf();
}

void QeltoItemInformation::FixedUpdate() {
  if (!startNow) return;
  // At 50 degrees a second, a step of 0.02 seconds turns the model by 1 degree.
  if (meshShow && meshShow->ActiveSelf())
    meshShow->SetLocalRotation(engine::Quat::AxisAngle({0, 1, 0}, speedRotate * engine::Time::fixedDeltaTime()) *
                               meshShow->LocalRotation());
  if (Modules::statusGame == StatusGame::play && gameObject()->Position().z <= -Modules::rangeHireBack) {
    Hide();
    return;
  }
  if (typeItem == TypeItems::coin || heightItem) UpdateShowItems();
}

void QeltoItemInformation::UpdateShowItems() {
  if (!startNow || !checkShowItems) return;
  const bool flying = Modules::useRocket || Modules::useCable;
  // Sky items need a flight or a bounce; the others are held back by rocket and cable, but not by
  // a bounce.
  if (heightItem ? !(flying || Modules::useJumper) : flying) return;
  engine::GameObject* hero = Modules::mainCharacter.Get();
  const float heroZ = hero ? hero->Position().z : 0;
  const float z = gameObject()->Position().z;
  // Too far ahead means wait. A coin already level with the hero or behind him is not revealed
  // late.
  if (z > Modules::rangeShowCoin || z <= heroZ) return;
  if (Modules::reducedEffect <= 1 && Modules::statusGame == StatusGame::play)
    if (engine::GameObject* others = Modules::poolOthers.Get())
      if (auto* effects = others->GetComponent<QeltoHighItemsManager>()) effects->PlayEffectCoin(gameObject());
  for (engine::GameObject* c : gameObject()->Children()) c->SetActive(true);
  // Ends the wait, so the sparkle is asked for once per CallStart.
  checkShowItems = false;
}

}  // namespace bruvask
