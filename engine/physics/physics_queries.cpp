// Queries against the colliders where they are now: rays and sphere overlaps.
// They need no step: each walks the broad phase's groups with its own test.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

// Shared walk behind rays and sphere overlaps. The test is asked about group boxes as well as
// collider boxes, so it must pass any box that contains a passing one, or members are lost.
// Compacting and resolving owners first keeps the slots and owner_ indices that fn reads valid.
template <typename Test, typename Fn>
void PhysicsWorld::ForEachCurrentBox(Test&& test, Fn&& fn) {
  Compact();
  ResolveOwners();
  struct Visitor {
    BroadPhase& broad;
    Test& test;
    Fn& fn;
    // Unlike the step's visitor, a query has no slots it already handled.
    bool Seen(size_t) const { return false; }
    void Root(size_t slot) { Visit(slot, broad.WorldBox(slot)); }
    bool Near(BroadPhase::Group&, const Bounds& box) { return test(box); }
    void Visit(size_t slot, const Bounds& box) {
      if (test(box)) fn(slot, box);
    }
  } v{broad_, test, fn};
  broad_.Pass(v);
}

namespace {
// Slab test; tEnter < 0 means the ray starts inside.
bool RayBox(Vec3 origin, Vec3 dir, const Bounds& box, float& tEnter, int& enterAxis) {
  // Narrows [tEnter, tExit] one axis at a time. From x = 0 along +x, a box spanning x 2 to 3 gives
  // tEnter 2, tExit 3 and axis 0.
  tEnter = -kInfinity;
  float tExit = kInfinity;
  enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    const float o = origin[i], dv = dir[i];
    // Parallel to this slab: dividing could give 0/0 on a face, so only the origin's position
    // decides.
    if (dv == 0) {
      if (o < box.min[i] || o > box.max[i]) return false;
      continue;
    }
    float t1 = (box.min[i] - o) / dv, t2 = (box.max[i] - o) / dv;
    if (t1 > t2) std::swap(t1, t2);
    // Strictly greater, so on an exact edge or corner the lower axis supplies the normal.
    if (t1 > tEnter) {
      tEnter = t1;
      enterAxis = i;
    }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return false;
  }
  return enterAxis >= 0;
}
}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask) {
  const float len = direction.Length();
  // The negated comparisons reject NaN too. hit is written only when something is hit.
  if (!(len > 1e-12f) || !(maxDistance >= 0)) return false;
  const Vec3 dir = direction / len;
  bool found = false;
  float best = maxDistance;
  uint32_t bestSerial = 0;
  // A group box is a box too: a ray that cannot reach it cannot reach its members.
  auto test = [&](const Bounds& b) {
    float t;
    int axis;
    if (!RayBox(origin, dir, b, t, axis)) return false;
    // A negative t passes, because a ray starting inside a group box can still meet a member
    // ahead.
    return t <= best;
  };
  ForEachCurrentBox(test, [&](size_t j, const Bounds& box) {
    // One comparison drops dead slots (0) and triggers (3); only 1, alive and solid, goes on.
    if ((state_[j] & (kAlive | kTrigger)) != kAlive) return;
    float tEnter;
    int enterAxis;
    // A ray that starts inside a box does not see it (the hero's own box, for one).
    if (!RayBox(origin, dir, box, tEnter, enterAxis) || tEnter < 0 || tEnter > best) return;
    const ColliderEntry& e = colliders_[j];
    if (found && tEnter == best && e.serial > bestSerial) return;  // first registered wins a tie
    GameObject* object = broad_.Object(j);
    // Checked before best shrinks, so a box on a masked-out layer cannot hide one behind it.
    if (!((mask >> (object->Layer() & 31)) & 1u)) return;
    found = true;
    best = tEnter;
    bestSerial = e.serial;
    hit.distance = tEnter;
    hit.point = origin + dir * tEnter;
    // The normal faces back along the ray: travelling +x, it is -x.
    hit.normal = AxisVector(enterAxis, dir[enterAxis] > 0 ? -1.0f : 1.0f);
    hit.collider = e.collider;
    hit.gameObject = object;
    hit.body = owner_[j] >= 0 ? bodies_[static_cast<size_t>(owner_[j])].body : nullptr;
  });
  return found;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, mask);
}

void PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, LayerMask mask) {
  out.clear();
  overlapScratch_.clear();
  // Room for every collider the world has made room for: later queries never grow.
  ReserveOverlap(out);
  if (overlapScratch_.capacity() < colliders_.capacity()) overlapScratch_.reserve(colliders_.capacity());
  // Negative and NaN radii find nothing, though the buffers have already been given their room.
  if (!(radius >= 0)) return;
  const float r2 = radius * radius;
  // Squared distances avoid a root, and equality counts: a face 2 away touches a radius of 2 (4 <=
  // 4).
  auto touches = [&](const Bounds& b) { return (b.ClosestPoint(center) - center).SqrLength() <= r2; };
  ForEachCurrentBox(touches, [&](size_t j, const Bounds&) {
    const ColliderEntry& e = colliders_[j];
    if (!(state_[j] & kAlive) || !((mask >> (broad_.Object(j)->Layer() & 31)) & 1u)) return;
    overlapScratch_.push_back({e.serial, e.collider});
  });
  // Registration order, whatever the groups.
  std::sort(overlapScratch_.begin(), overlapScratch_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [serial, c] : overlapScratch_) out.push_back(c);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask) {
  std::vector<Collider*> out;
  OverlapSphere(center, radius, out, mask);
  return out;
}

namespace {
// A current world without physics gets one here, so even a query can add the system.
PhysicsWorld* CurrentPhysics() {
  World* w = World::Current();
  if (!w) Log::Error("Physics: there is no current world");
  return w ? PhysicsWorld::Of(*w) : nullptr;
}
}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask) {
  PhysicsWorld* p = CurrentPhysics();
  return p && p->Raycast(origin, direction, hit, maxDistance, mask);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, mask);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, LayerMask mask) {
  PhysicsWorld* p = CurrentPhysics();
  return p ? p->OverlapSphere(center, radius, mask) : std::vector<Collider*>{};
}

void Physics::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, LayerMask mask) {
  // Cleared before the lookup, so no stale results remain when there is no current world.
  out.clear();
  if (PhysicsWorld* p = CurrentPhysics()) p->OverlapSphere(center, radius, out, mask);
}

void Physics::ReserveOverlap(std::vector<Collider*>& out) {
  if (PhysicsWorld* p = CurrentPhysics()) p->ReserveOverlap(out);
}

Vec3 Physics::Gravity() {
  PhysicsWorld* p = CurrentPhysics();
  // Without a world, this matches the gravity a new PhysicsWorld starts with.
  return p ? p->Gravity() : Vec3{0, -9.81f, 0};
}

void Physics::SetGravity(Vec3 g) {
  // Without a current world the value is dropped, not kept for a later one.
  if (PhysicsWorld* p = CurrentPhysics()) p->SetGravity(g);
}

}  // namespace engine
