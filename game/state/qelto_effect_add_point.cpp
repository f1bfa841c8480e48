/*
 * Pool makes inactive copies; ShowFor activates one and schedules Hide by name, which deactivates
 * it for reuse.
 */
#include "game/state/qelto_effect_add_point.h"

#include "engine/anim/animator.h"
#include "engine/core/name_contracts.h"
#include "engine/core/world.h"

namespace bruvask {

void QeltoEffectAddPoint::RegisterMethods(engine::MethodTable<QeltoEffectAddPoint>& t) {
  t.Add("Hide", &QeltoEffectAddPoint::Hide);
}

void QeltoEffectAddPoint::DeclareNames(engine::NameUses<QeltoEffectAddPoint>& n) { n.Invokes({"Hide"}); }

void QeltoEffectAddPoint::ShowFor(float timeShow) {
  // Drops the hide still pending from an earlier showing: shown for 2 seconds and again at 1.5,
  // the copy would otherwise vanish at 2.
  CancelInvoke("Hide");
  gameObject()->SetActive(true);
  // The rise starts over for a copy shown again.
  if (auto* anim = gameObject()->GetComponent<engine::Animator>()) anim->Play("Rise");
  Invoke("Hide", timeShow);
}

void QeltoEffectAddPoint::Hide() {
  // An early direct call also drops the timed one still waiting.
  CancelInvoke("Hide");
  gameObject()->SetActive(false);
}

void QeltoEffectAddPoint::Pool(engine::World& world, engine::GameObject& tmpl, engine::GameObject* parent, int count) {
  if (!parent) return;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* copy = world.Instantiate(tmpl, parent);
    // Added only where the copy lacks one, so none gets a second.
    if (!copy->GetComponent<QeltoEffectAddPoint>()) copy->AddComponent<QeltoEffectAddPoint>();
    copy->SetActive(false);
  }
}

}  // namespace bruvask
