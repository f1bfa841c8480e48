// Bodies: what gravity, velocity and contacts move. Everything else moves by transform.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode {
  Force,           // mass-scaled, over the next step
  Acceleration,    // over the next step, ignoring mass
  Impulse,         // mass-scaled, at once
  VelocityChange,  // at once, ignoring mass
};

// A dynamic body falls, keeps its velocity and is pushed out of solid colliders;
// a kinematic body moves only by its transform and gets trigger reports but no
// contacts with static colliders. Rotation stays frozen unless asked for.
// Bodies sleep only when told to; a sleeping body does not integrate but still
// collides with what moves into it.
class Body final : public ComponentT<Body> {
 public:
  Body() = default;
  Body(const Body& o);
  ~Body() override;

  Vec3 Velocity() const { return velocity_; }
  void SetVelocity(Vec3 v);
  Vec3 AngularVelocity() const { return angularVelocity_; }  // radians per second
  void SetAngularVelocity(Vec3 w);
  void AddForce(Vec3 f, ForceMode mode = ForceMode::Force);

  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool on) { useGravity_ = on; }
  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool on);
  // Kept for the renderer; the simulation is the same either way.
  bool Interpolation() const { return interpolate_; }
  void SetInterpolation(bool on) { interpolate_ = on; }
  bool FreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on) { freezeRotation_ = on; }
  float Mass() const { return mass_; }
  void SetMass(float m) { mass_ = m > 1e-6f ? m : 1e-6f; }

  void Sleep();
  void WakeUp() { asleep_ = false; }
  bool IsSleeping() const { return asleep_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  Vec3 velocity_;
  Vec3 angularVelocity_;
  Vec3 pendingAcceleration_;  // Force and Acceleration modes, applied at the next step
  float mass_ = 1;
  bool useGravity_ = true;
  bool kinematic_ = false;
  bool interpolate_ = false;
  bool freezeRotation_ = true;
  bool asleep_ = false;
  PhysicsWorld* physics_ = nullptr;
  int slot_ = -1;
};

}  // namespace engine
