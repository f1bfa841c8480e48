// Method bindings.
#include "engine/ui/pointer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void MethodBinding::VisitReferences(ReferenceVisitor& v) { v.Slot(target); }

void MethodBinding::Invoke() const {
  GameObject* g = target.Get();
  if (!g || method.empty()) return;
  if (!g->SendMessage(method, argument))
    Log::Error("UI: no behaviour on " + g->Name() + " has the method " + method);
}

}  // namespace engine
