// Component activation: Awake once, OnEnable / OnDisable on every change.
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

// Turns a component's own flag and its object's activity into callbacks: SetEnabled and the
// object's activity walk both end in RefreshActivation, which compares the wanted state with
// effective_ and calls back only on a difference.
World& Component::GetWorld() const { return owner_->GetWorld(); }

void Component::RemapReferences(const CloneMap& map) {
  struct Remapper final : ReferenceVisitor {
    explicit Remapper(const CloneMap& m) : map(m) {}
    Object* Visit(Object* target) override { return map.Remap(target); }
    const CloneMap& map;
  } remapper(map);
  VisitReferences(remapper);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshActivation();
}

void Component::RefreshActivation() {
  if (destroyed_ || !owner_ || owner_->IsTemplate()) return;
  bool objectActive = owner_->ActiveInHierarchy();
  if (objectActive && !awoken_) {
    // Set before Awake so a nested refresh, say from SetEnabled inside Awake, cannot run it twice;
    // activity is read again afterwards because Awake may change it.
    awoken_ = true;
    Awake();
    if (destroyed_) return;
    objectActive = owner_->ActiveInHierarchy();
  }
  bool effective = objectActive && enabled_;
  if (effective == effective_) return;
  effective_ = effective;
  OnEffectiveChanged(effective);
  if (effective)
    OnEnable();
  else
    OnDisable();
}

}  // namespace engine
