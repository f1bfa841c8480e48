/*
 * Fires the panel's opening and closing animator triggers. Only the opening in Start schedules
 * removal; CallClose leaves the object in place.
 */
#include "game/dressing/qelto_run_effect_panel.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace bruvask {

void QeltoRunEffectPanel::RegisterMethods(engine::MethodTable<QeltoRunEffectPanel>& t) {
  t.Add("CallClose", &QeltoRunEffectPanel::CallClose);
}

void QeltoRunEffectPanel::DeclareNames(engine::NameUses<QeltoRunEffectPanel>& n) {
  n.SetsTrigger([](const QeltoRunEffectPanel& p) { return p.gameObject(); }, "TriOpen");
  n.SetsTrigger([](const QeltoRunEffectPanel& p) { return p.gameObject(); }, "TriClose");
}

void QeltoRunEffectPanel::Start() {
  if (!startOpen) return;
  if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->SetTrigger("TriOpen");
  // Runs even without an Animator. timeRun must cover the opening animation, or the panel vanishes
  // partway through it.
  GetWorld().Destroy(gameObject(), timeRun);
}

void QeltoRunEffectPanel::CallClose() {
  if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->SetTrigger("TriClose");
}

}  // namespace bruvask
