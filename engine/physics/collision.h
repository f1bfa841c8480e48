// What a contact report carries: the other object, its collider and the contact points.
#pragma once

#include <span>

#include "engine/core/math.h"

namespace engine {

class Body;
class Collider;
class GameObject;

struct ContactPoint {
  Vec3 point;                  // world space
  Vec3 normal;                 // from the other collider toward this one
  float separation = 0;        // gap left after the step (0 when resting on the face)
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// One contact enter or exit, as seen from one side of the pair.
//
// The points lie on the face where the boxes meet: the four corners of the patch
// the two faces share, then its centre as the LAST point. So the last point, taken
// into the receiving collider's local space, tells the side that was hit: a floor
// gives local y of -0.5 under the middle of the patch, a head-on block local z of
// +0.5 at the middle of the overlap, a wall beside it local x of +-0.5.
// Exit reports carry no points.
struct Collision {
  static constexpr int kMaxPoints = 5;

  GameObject* gameObject = nullptr;  // the other collider's object
  Collider* collider = nullptr;      // the other collider
  Body* body = nullptr;              // the body the other collider belongs to, if any
  Collider* thisCollider = nullptr;  // the receiving side's own collider
  Vec3 relativeVelocity;             // this side's velocity minus the other's
  ContactPoint points[kMaxPoints];
  int pointCount = 0;

  std::span<const ContactPoint> Contacts() const {
    return {points, static_cast<size_t>(pointCount)};
  }
  int ContactCount() const { return pointCount; }
  const ContactPoint& GetContact(int i) const { return points[i]; }
};

}  // namespace engine
