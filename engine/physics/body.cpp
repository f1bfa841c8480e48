// Body state changes; the motion itself happens in the physics world's step.
#include "engine/physics/body.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

Body::Body(const Body& o)
    : ComponentT<Body>(o),
      velocity_(o.velocity_),
      angularVelocity_(o.angularVelocity_),
      mass_(o.mass_),
      useGravity_(o.useGravity_),
      kinematic_(o.kinematic_),
      interpolate_(o.interpolate_),
      freezeRotation_(o.freezeRotation_),
      asleep_(o.asleep_) {}

Body::~Body() {
  if (physics_) physics_->Unregister(this);
}

void Body::SetVelocity(Vec3 v) {
  velocity_ = v;
  asleep_ = false;
}

void Body::SetAngularVelocity(Vec3 w) {
  angularVelocity_ = w;
  asleep_ = false;
}

void Body::AddForce(Vec3 f, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pendingAcceleration_ += f / mass_; break;
    case ForceMode::Acceleration: pendingAcceleration_ += f; break;
    case ForceMode::Impulse: velocity_ += f / mass_; break;
    case ForceMode::VelocityChange: velocity_ += f; break;
  }
  asleep_ = false;
}

void Body::SetKinematic(bool on) { kinematic_ = on; }

void Body::Sleep() {
  // A sleeping body is at rest: what it still had would surprise it on waking.
  velocity_ = {};
  angularVelocity_ = {};
  pendingAcceleration_ = {};
  asleep_ = true;
}

void Body::OnEnable() { PhysicsWorld::Of(GetWorld())->Register(this); }

void Body::OnDisable() {
  if (physics_) physics_->Unregister(this);
}

}  // namespace engine
