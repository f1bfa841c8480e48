// Behaviour timed calls and update-list membership.
#include "engine/core/behaviour.h"

#include "engine/core/world.h"

namespace engine {

void Behaviour::OnEffectiveChanged(bool effective) {
  World& w = GetWorld();
  if (effective) {
    w.RegisterBehaviour(this);
    if (!started_ && !startQueued_) {
      startQueued_ = true;
      w.pendingStart_.push_back(Ref<Behaviour>(this));
    }
  } else {
    w.UnregisterBehaviour(this);
  }
}

void Behaviour::Invoke(std::string_view method, float delay) {
  if (!IsAlive() || !gameObject()) return;
  GetWorld().ScheduleCall(this, InternMethodName(method), delay, -1.0f);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
  if (!IsAlive() || !gameObject()) return;
  GetWorld().ScheduleCall(this, InternMethodName(method), delay, repeatRate);
}

void Behaviour::CancelInvoke() { ++invokeEpoch_; }

void Behaviour::CancelInvoke(std::string_view method) {
  if (!gameObject()) return;
  GetWorld().CancelCalls(this, InternMethodName(method));
}

bool Behaviour::IsInvoking(std::string_view method) const {
  return gameObject() && GetWorld().HasPendingCall(this, InternMethodName(method), false);
}

bool Behaviour::IsInvoking() const {
  return gameObject() && GetWorld().HasPendingCall(this, 0, true);
}

}  // namespace engine
