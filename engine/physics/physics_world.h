// The box world: bodies against colliders moved by transforms, contact and trigger
// reports, rays and sphere overlaps. One per world (PhysicsWorld::Of).
//
// One fixed step: read the bounds of the colliders near a body from their
// transforms (the world has moved since the last step; see BroadPhase for how
// far ones are skipped); integrate each body; sweep each body's colliders
// from where they were at the last step to where they are now, against where the
// other colliders were and are, so nothing passes through at the game's speeds;
// push dynamic bodies out along the face they met (no friction: a body resting on
// a collider that slides along z stays where it is); then report what began and
// ended touching, to the behaviours on both sides.
#pragma once

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/world_system.h"
#include "engine/physics/body.h"
#include "engine/physics/bounds.h"
#include "engine/physics/box_sweep.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/contact_reports.h"

namespace engine {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;  // the collider's object
  Body* body = nullptr;
};

class PhysicsWorld final : public WorldSystem {
 public:
  // A gap this small still counts as touching, so resting contacts never flicker.
  static constexpr float kSkin = 0.005f;
  // Faces this close at the start of a step rest on each other (ground under a
  // body) rather than run into each other; also the largest step a body walks onto.
  static constexpr float kTouchBand = 0.02f;
  // A collider that jumps further than this in one step was placed, not moved:
  // it is not swept along the way.
  static constexpr float kTeleportDistance = 50.0f;
  // Colliders this far from every body are not looked at. One that arrives from
  // further away within a single step (over 400 units per second) is not swept.
  static constexpr float kNearMargin = 8.0f;

  PhysicsWorld();
  ~PhysicsWorld() override;

  // The world's physics, added when it has none (the first collider or body does this).
  static PhysicsWorld* Of(World& world);

  void FixedStep(World& world, float dt) override;
  void SceneUnloading(World& world) override;

  Vec3 Gravity() const { return gravity_; }
  void SetGravity(Vec3 g) { gravity_ = g; }
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  // First solid collider along the ray; triggers are skipped, and so is any box the
  // ray starts inside. Ties go to the collider registered first.
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
               LayerMask mask = kAllLayers);
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity, LayerMask mask = kAllLayers);
  // Every collider (triggers too) touching the sphere, in registration order. out is
  // given room for every collider the world can hold, so a buffer kept by the caller
  // never grows again after its first query.
  void OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out,
                     LayerMask mask = kAllLayers);
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers);
  // Gives a caller's buffer that room now, before its first query.
  void ReserveOverlap(std::vector<Collider*>& out) const {
    if (out.capacity() < colliders_.capacity()) out.reserve(colliders_.capacity());
  }

  // Drops what was unregistered and settles which body owns which collider
  // (queries and steps do this themselves).
  void SyncTransforms();
  // The colliders under this object were placed, not moved: the next step does not
  // sweep them from where they were.
  void Teleported(GameObject& root);

  // Makes room now for every collider under root, shown or hidden: its parent's group
  // and its slots. A pool built once calls this, so showing any of its pieces later,
  // the first time included, allocates nothing.
  void Prepare(GameObject& root);
  // Room in the group of parent's own children for members colliders placed on it
  // later (pieces laid on a pooled segment in play).
  void PrepareGroup(GameObject& parent, size_t members);

  size_t ColliderCount() const;
  size_t BodyCount() const;
  // Pairs touching after the last step (contacts and triggers).
  size_t TouchingPairCount() const { return reports_.TouchingCount(); }

 private:
  friend class Collider;
  friend class Body;

  // Per collider slot: what the queries and reports name it by. Where it is lives in
  // the broad phase's proxy of the same slot and in the packed arrays below.
  struct ColliderEntry {
    Collider* collider = nullptr;  // null once unregistered; dropped at the next compaction
    uint32_t serial = 0;
  };
  enum StateBits : uint8_t { kAlive = 1, kTrigger = 2 };
  struct BodyEntry {
    Body* body = nullptr;
    GameObject* object = nullptr;
    std::vector<int> colliders;
  };
  struct Candidate {
    int own;    // index into colliders_ of the body's collider
    int other;  // index into colliders_
    float toi;
    bool solid;
  };

  // Registration and owners (physics_world.cpp).
  void Register(Collider* c);
  void Unregister(Collider* c);
  void Register(Body* b);
  void Unregister(Body* b);
  void ColliderChanged(const Collider& c);
  void Compact();
  int FindOwner(const GameObject* object) const;
  void ResolveOwners();
  Body* OwnerOf(int slot);  // for Collider::AttachedBody
  bool LayersCollide(int a, int b) const { return (ignore_[a & 31] & (1u << (b & 31))) == 0; }

  // The step (physics_step.cpp).
  void RefreshForStep();
  void Activate(size_t i);
  bool NearABody(const Bounds& b) const;
  bool ShouldProcess(int bodyIndex, int otherBody) const;
  void StepBody(int bodyIndex, float dt);

  // Queries (physics_queries.cpp): calls fn(slot, worldBox) for the colliders whose box,
  // and whose group's box, pass `test`.
  template <typename Test, typename Fn>
  void ForEachCurrentBox(Test&& test, Fn&& fn);

  Vec3 gravity_{0, -9.81f, 0};
  uint32_t ignore_[32] = {};
  std::vector<ColliderEntry> colliders_;
  BroadPhase broad_;
  // Hot, packed per collider slot: where it is now, where the last step left it,
  // the box covering its motion this step, state bits and owning body (-1 static).
  std::vector<Bounds> cur_, prev_, swept_;
  std::vector<uint8_t> state_;
  std::vector<int> owner_;
  std::vector<int64_t> prevStep_;    // the step whose end prev_ holds
  std::vector<int64_t> activeStep_;  // the step in which the collider was last near a body
  std::vector<int> active_;  // slots near a body this step
  std::vector<Bounds> reaches_;
  int64_t step_ = 0;
  std::vector<BodyEntry> bodies_;
  size_t deadColliders_ = 0;
  size_t deadBodies_ = 0;
  bool ownersDirty_ = false;  // a body came or went: every collider looks for its owner again
  bool listsDirty_ = false;   // the bodies' collider lists need rebuilding
  uint32_t nextSerial_ = 1;
  size_t prepared_ = 0;  // colliders made room for by Prepare

  ContactReports reports_;
  std::vector<Candidate> candidates_;
  std::vector<Bounds> ownStart_, ownEnd_;
  std::vector<std::pair<uint32_t, Collider*>> overlapScratch_;
};

// Static access through the current world, for game code that expects it.
class Physics {
 public:
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask mask = kAllLayers);
  static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                      LayerMask mask = kAllLayers);
  static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers);
  // Into the caller's buffer, which keeps its room: what a frame of play uses.
  static void OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, LayerMask mask = kAllLayers);
  static void ReserveOverlap(std::vector<Collider*>& out);
  static Vec3 Gravity();
  static void SetGravity(Vec3 g);
};

}  // namespace engine
