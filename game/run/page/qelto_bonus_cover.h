// The bonus road's full-screen cover: its animator closes it over the screen on
// "TriOpen", holds it shown ("BGEffectBonusRoadShow") while the route changes behind
// it, and opens it again on "TriClose"; the closing clip's last event hides it, as the
// route holds still while the cover is up.
#pragma once

#include "engine/core/behaviour.h"

namespace bruvask {

class QeltoBonusCover : public engine::BehaviourT<QeltoBonusCover> {
 public:
  static void RegisterMethods(engine::MethodTable<QeltoBonusCover>& t) {
    t.Add("HideCover", &QeltoBonusCover::HideCover);
  }
  void HideCover() { gameObject()->SetActive(false); }
};

}  // namespace bruvask
