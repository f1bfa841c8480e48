// A floating "+N" gain: copied once into the place it rises in, shown with its number
// and its rise, hidden again when the rise is over, and shown again for the next gain.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class World;
}

namespace bruvask {

class QeltoEffectAddPoint : public engine::BehaviourT<QeltoEffectAddPoint> {
 public:
  static void RegisterMethods(engine::MethodTable<QeltoEffectAddPoint>& t);
  static void DeclareNames(engine::NameUses<QeltoEffectAddPoint>& n);

  // Shown for timeShow seconds from now, then hidden.
  void ShowFor(float timeShow);
  void Hide();
  // Copies of tmpl under parent, hidden, ready for gains in play.
  static void Pool(engine::World& world, engine::GameObject& tmpl, engine::GameObject* parent, int count);
};

}  // namespace bruvask
