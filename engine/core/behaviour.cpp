// Behaviour timed calls and update-list membership.
#include "engine/core/behaviour.h"

#include "engine/core/log.h"
#include "engine/core/name_contracts.h"
#include "engine/core/world.h"

namespace engine {

// Ties a behaviour to its world: it registers when effective, unregisters when not, and schedules
// calls by method name. Invoke and InvokeRepeating turn the name into an id, check it against the
// class's method table and hand it to the world.
void Behaviour::OnEffectiveChanged(bool effective) {
  World& w = GetWorld();
  if (effective) {
    w.RegisterBehaviour(this);
    // Switching off and on again before the start has run must not queue it twice.
    if (!started_ && !startQueued_) {
      startQueued_ = true;
      w.pendingStart_.push_back(Ref<Behaviour>(this));
    }
  } else {
    w.UnregisterBehaviour(this);
  }
}

// A method missing from the table refuses the call; a missing declaration is only logged, in debug
// builds, and the call still goes ahead.
bool Behaviour::CheckSchedulable(MethodId method) const {
  if (!HasMethod(method)) {
    ReportMissingMethod(LogLine(DescribeComponent(*this), " schedules ", MethodName(method),
                                ", which is not in its method table"));
    return false;
  }
#ifndef NDEBUG
  // Keeps the declarations honest: the scene check only knows what is declared.
  if (DeclaresNames() && !DeclaresInvoke(method))
    Log::Error(LogLine(DescribeComponent(*this), " schedules ", MethodName(method),
                       " without declaring it in DeclareNames"));
#endif
  return true;
}

void Behaviour::Invoke(std::string_view method, float delay) {
  if (!IsAlive() || !gameObject()) return;
  const MethodId id = InternMethodName(method);
  if (!CheckSchedulable(id)) return;
  GetWorld().ScheduleCall(this, id, delay, -1.0f);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
  if (!IsAlive() || !gameObject()) return;
  const MethodId id = InternMethodName(method);
  if (!CheckSchedulable(id)) return;
  GetWorld().ScheduleCall(this, id, delay, repeatRate);
}

// Touches only this object's counter, so unlike the named form it needs no game object.
void Behaviour::CancelInvoke() { ++invokeEpoch_; }

void Behaviour::CancelInvoke(std::string_view method) {
  if (!gameObject()) return;
  GetWorld().CancelCalls(this, InternMethodName(method));
}

bool Behaviour::IsInvoking(std::string_view method) const {
  // Without a game object the world is not asked and the answer is false.
  return gameObject() && GetWorld().HasPendingCall(this, InternMethodName(method), false);
}

bool Behaviour::IsInvoking() const {
  return gameObject() && GetWorld().HasPendingCall(this, 0, true);
}

}  // namespace engine
