// The attraction search of each holder and the flight of each attracted coin.
#include "game/run/world/qelto_magnet_manager.h"

#include <cmath>
#include <string>

#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/text.h"
#include "game/run/world/qelto_high_items_manager.h"
#include "game/run/world/qelto_item_information.h"
#include "game/state/modules.h"

namespace bruvask {

// Finds coins near a holder and flies them in to be counted. The holder's search picks coins that
// are shown and not yet flying, and SetupCoins hands each one its target, speed and arrival
// distance. From then on the coin's own component moves it, holding the coin's old place in its
// segment for the return. Arrival, a lost target and the end of the run all finish in DestroyMe,
// but only arrival adds to the count.
void QeltoMagnetManager::OnEnable() {
  // The search's room before play: the hero's models are first shown in the menu.
  if (engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld())) physics->ReserveOverlap(found);
}

void QeltoMagnetManager::FixedUpdate() {
  const float now = static_cast<float>(engine::Time::time());
  if (now - oldTime < 0.1f) return;
  // Stamped before the checks below, so a holder that is barred for now keeps to the same
  // interval.
  oldTime = now;
  if (Modules::statusGame != StatusGame::play) return;
  // The magnet takes precedence: sneakers and board don't search while it is in use, and the board
  // also gives way to usePower.
  if (typeMagnet == TypeMagnet::sneaker && Modules::useMagnet) return;
  if (typeMagnet == TypeMagnet::hoverboard && (Modules::useMagnet || Modules::usePower)) return;
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
  if (!physics) return;
  static const engine::LayerMask items = engine::Layers::Mask({"ZVB-Item"});
  const engine::Vec3 at = gameObject()->Position();
  physics->OverlapSphere(at, radiusMagnet, found, items);
  engine::GameObject* hero = Modules::mainCharacter.Get();
  for (engine::Collider* c : found) {
    engine::GameObject* coin = c->gameObject();
    auto* info = coin->GetComponent<QeltoItemInformation>();
    if (!info || info->typeItem != TypeItems::coin || !info->ShownToHero()) continue;
    auto* move = coin->GetComponent<QeltoMoveToMagnet>();
    // Starting a flying coin again would make Begin record its place in mid-flight, without a
    // parent, as its home.
    if (!move || move->Flying()) continue;
    if (typeMagnet == TypeMagnet::magnet) {
      SetupCoins(coin, gameObject());
    } else if (hero) {
      // Only a coin in his lane that he has gone over.
      const engine::Vec3 h = hero->Position(), p = coin->Position();
      // The half unit keeps to one lane: with the hero at x 0, a coin at 2.5 is left alone.
      if (std::fabs(h.x - p.x) <= 0.5f && h.y > p.y && h.z > p.z) SetupCoins(coin, hero);
    }
  }
}

void QeltoMagnetManager::SetupCoins(engine::GameObject* coinSet, engine::GameObject* objectFollow) {
  if (auto* move = coinSet ? coinSet->GetComponent<QeltoMoveToMagnet>() : nullptr)
    move->Begin(objectFollow, speedMove, radiusEnd);
}

void QeltoMoveToMagnet::RegisterReferences(engine::ReferenceList<QeltoMoveToMagnet>& r) {
  r.Add(&QeltoMoveToMagnet::myMagnet);
  r.Add(&QeltoMoveToMagnet::oldParent);
}

void QeltoMoveToMagnet::Begin(engine::GameObject* target, float speed, float radius) {
  myMagnet = target;
  speedMove = speed;
  radiusEnd = radius;
  engine::GameObject* coin = gameObject();
  // The old place is read before the coin is detached, since local values are relative to the
  // parent.
  oldParent = coin->Parent();
  oldLocalPosition = coin->LocalPosition();
  oldLocalRotation = coin->LocalRotation();
  coin->SetParent(nullptr, true);
  // The hero's own touch must not take it as well.
  if (auto* c = coin->GetComponent<engine::Collider>()) c->SetEnabled(false);
  // Being enabled is the flight itself: FixedUpdate starts to run and Flying reports true.
  SetEnabled(true);
}

void QeltoMoveToMagnet::FixedUpdate() {
  engine::GameObject* target = myMagnet.Get();
  // The holder may be switched off while coins are still on their way; these go back uncounted.
  if (!target || !target->ActiveInHierarchy() || Modules::statusGame == StatusGame::over) {
    DestroyMe();
    return;
  }
  engine::GameObject* coin = gameObject();
  const engine::Vec3 p = coin->Position(), to = target->Position();
  const float left = (to - p).Length();
  if (left > radiusEnd) {
    // With speed 0.4, arrival distance 0.1 and a target at rest 1.0 away, two steps leave 0.6 and
    // then 0.2; the third is within reach, so the coin is set on the target and counted.
    if (left > speedMove) {
      coin->SetPosition(engine::MoveTowards(p, to, speedMove));
      return;
    }
    // Within one step: a fixed step larger than the arrival distance would hop over
    // the target for ever.
    coin->SetPosition(to);
  }
  // Read before DestroyMe moves the coin home, so the effect plays where it arrived.
  const engine::Vec3 at = coin->Position();
  if (engine::GameObject* others = Modules::poolOthers.Get())
    if (auto* fx = others->GetComponent<QeltoHighItemsManager>()) fx->PlayEffectEatCoins(at.x, at.y, at.z);
  Modules::coinPlayer += 1;
  if (auto* t = Modules::textCoinPlay.Get()) t->SetText(std::to_string(Modules::coinPlayer));
  DestroyMe();
}

void QeltoMoveToMagnet::DestroyMe() {
  engine::GameObject* coin = gameObject();
  // The parent comes first, because the saved position and rotation are relative to it.
  coin->SetParent(oldParent.Get(), false);
  coin->SetLocalPosition(oldLocalPosition);
  coin->SetLocalRotation(oldLocalRotation);
  if (auto* c = coin->GetComponent<engine::Collider>()) c->SetEnabled(true);
  if (auto* info = coin->GetComponent<QeltoItemInformation>()) info->ResetItem();
  myMagnet = {};
  oldParent = {};
  // Left enabled, the component would run again when the coin is next shown, find no target and
  // hide it.
  SetEnabled(false);
  coin->SetActive(false);
}

}  // namespace bruvask
