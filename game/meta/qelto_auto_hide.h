// A panel shown for a while: each showing restarts its time, so a second pick-up soon
// after the first keeps it up for the full time instead of the rest of the first.
#pragma once

#include "engine/core/behaviour.h"

namespace bruvask {

class QeltoAutoHide : public engine::BehaviourT<QeltoAutoHide> {
 public:
  float timeShow = 2;

  static void RegisterMethods(engine::MethodTable<QeltoAutoHide>& t);
  static void DeclareNames(engine::NameUses<QeltoAutoHide>& n);
  // Shows the panel and hides it timeShow seconds later.
  void ShowForAWhile();
  void HidePanel();
};

// Shows obj for its QeltoAutoHide's time (or just shows it, without one).
void ShowForAWhile(engine::GameObject* obj);

}  // namespace bruvask
