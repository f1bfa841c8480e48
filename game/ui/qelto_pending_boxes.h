// Boxes left waiting by a quit (bought in the shop, or banked with a run, and never
// opened) are opened at the first menu of the next start.
#pragma once

#include "engine/core/behaviour.h"

namespace bruvask {

class QeltoPendingBoxes : public engine::BehaviourT<QeltoPendingBoxes> {
 public:
  float delay = 0.6f;  // the menu settles first

  static void RegisterMethods(engine::MethodTable<QeltoPendingBoxes>& t);
  static void DeclareNames(engine::NameUses<QeltoPendingBoxes>& n);
  void Start() override;
  void OpenNow();
};

}  // namespace bruvask
