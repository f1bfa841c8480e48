// Box colliders: centre and size in the object's local space, scaled by its transform.
#pragma once

#include "engine/core/component.h"
#include "engine/physics/bounds.h"

namespace engine {

class Body;
class PhysicsWorld;

// Every collider in this engine is a box. Rotated objects collide as the
// axis-aligned box around them, which is exact for the quarter turns the route uses.
// A collider belongs to the nearest enabled body on its object or up its parents
// (a compound body); without one it is static, moved only by its transform.
class Collider final : public ComponentT<Collider> {
 public:
  Collider() = default;
  Collider(const Collider& o);  // copies the settings, not the registration
  ~Collider() override;

  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 c);
  Vec3 Size() const { return size_; }
  void SetSize(Vec3 s);
  // A trigger reports overlaps and never pushes.
  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);

  // World bounds from the current transform.
  Bounds GetBounds() const;
  // The body this collider belongs to; null for a static collider.
  Body* AttachedBody() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void Changed();

  Vec3 center_;
  Vec3 size_ = Vec3::One();
  bool trigger_ = false;
  PhysicsWorld* physics_ = nullptr;
  int slot_ = -1;
};

using BoxCollider = Collider;

// World bounds of a box on an object, computed the way the physics world does.
Bounds BoxWorldBounds(const GameObject& object, Vec3 center, Vec3 size);

}  // namespace engine
