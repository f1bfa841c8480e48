// Collider settings and registration with the physics world.
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

Collider::Collider(const Collider& o)
    : ComponentT<Collider>(o), center_(o.center_), size_(o.size_), trigger_(o.trigger_) {}

Collider::~Collider() {
  if (physics_) physics_->Unregister(this);
}

void Collider::Changed() {
  if (physics_) physics_->ColliderChanged(*this);
}

void Collider::SetCenter(Vec3 c) {
  center_ = c;
  Changed();
}

void Collider::SetSize(Vec3 s) {
  size_ = s;
  Changed();
}

void Collider::SetTrigger(bool trigger) {
  trigger_ = trigger;
  Changed();
}

Bounds Collider::GetBounds() const { return BoxWorldBounds(*gameObject(), center_, size_); }

Body* Collider::AttachedBody() const {
  // Resolved by the physics world; may be stale until its next step after a re-parent.
  if (physics_ && slot_ >= 0) return physics_->OwnerOf(slot_);
  for (const GameObject* g = gameObject(); g; g = g->Parent())
    for (const auto& c : g->Components())
      if (auto* body = dynamic_cast<Body*>(c.get()); body && body->IsActiveAndEnabled()) return body;
  return nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Of(GetWorld())->Register(this); }

void Collider::OnDisable() {
  if (physics_) physics_->Unregister(this);
}

Bounds BoxWorldBounds(const GameObject& object, Vec3 center, Vec3 size) {
  // Same arithmetic as the physics world's cache: the box in the parent's space,
  // then the parent's matrix.
  Mat4 local = Mat4::TRS(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
  Bounds inParent = TransformBox(local, center, size);
  const GameObject* p = object.Parent();
  return p ? TransformBounds(p->LocalToWorld(), inParent) : inParent;
}

}  // namespace engine
