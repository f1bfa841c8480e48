/*
 * Shows a game object and hides it later through a delayed call to HidePanel by its registered
 * name; the free function simply shows objects that lack the component.
 */
#include "game/meta/qelto_auto_hide.h"

#include "engine/core/game_object.h"
#include "engine/core/name_contracts.h"

namespace bruvask {

void QeltoAutoHide::RegisterMethods(engine::MethodTable<QeltoAutoHide>& t) {
  t.Add("ShowForAWhile", &QeltoAutoHide::ShowForAWhile);
  t.Add("HidePanel", &QeltoAutoHide::HidePanel);
}

void QeltoAutoHide::DeclareNames(engine::NameUses<QeltoAutoHide>& n) { n.Invokes({"HidePanel"}); }

void QeltoAutoHide::ShowForAWhile() {
  gameObject()->SetActive(true);
  // Without this, the hide pending from an earlier showing would still fire.
  CancelInvoke("HidePanel");
  Invoke("HidePanel", timeShow);
}

void QeltoAutoHide::HidePanel() { gameObject()->SetActive(false); }

void ShowForAWhile(engine::GameObject* obj) {
  if (!obj) return;
  if (auto* a = obj->GetComponent<QeltoAutoHide>()) return a->ShowForAWhile();
  obj->SetActive(true);
}

}  // namespace bruvask
