// A cover panel that plays its opening when it starts and removes itself once that
// is over; closing it again (before a scene change) plays its closing.
#pragma once

#include "engine/core/behaviour.h"

namespace bruvask {

class QeltoRunEffectPanel : public engine::BehaviourT<QeltoRunEffectPanel> {
 public:
  float timeRun = 1.1f;
  bool startOpen = true;

  static void RegisterMethods(engine::MethodTable<QeltoRunEffectPanel>& t);
  static void DeclareNames(engine::NameUses<QeltoRunEffectPanel>& n);
  void Start() override;
  void CallClose();
};

}  // namespace bruvask
