// Method bindings.
#include "engine/ui/pointer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/name_contracts.h"

namespace engine {

// Exposes the binding's target to reference visitors and carries out its stored call. Invoke does
// nothing without a live target or a method name, and an undelivered message is reported
// differently for active and hidden objects.
void MethodBinding::VisitReferences(ReferenceVisitor& v) { v.Slot(target); }

void MethodBinding::Invoke() const {
  GameObject* g = target.Get();
  if (!g || method.empty()) return;
  if (g->SendMessage(method, argument)) return;
  if (g->ActiveInHierarchy())
    ReportMissingMethod("UI: no behaviour on " + g->Name() + " has the method " + method);
  else
    Log::Error("UI: " + g->Name() + " is hidden and cannot take " + method);
}

}  // namespace engine
