// The box world's bookkeeping: colliders and bodies coming and going, which body
// owns which collider, the layer matrix, and telling the broad phase what changed.
// The step, the reports and the queries are in their own files.
#include "engine/physics/physics_world.h"

#include <unordered_map>

#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace engine {

PhysicsWorld::PhysicsWorld() = default;

PhysicsWorld::~PhysicsWorld() {
  for (auto& e : colliders_)
    if (e.collider) {
      e.collider->physics_ = nullptr;
      e.collider->slot_ = -1;
    }
  for (auto& b : bodies_)
    if (b.body) {
      b.body->physics_ = nullptr;
      b.body->slot_ = -1;
    }
}

PhysicsWorld* PhysicsWorld::Of(World& world) {
  if (auto* p = world.GetSystem<PhysicsWorld>()) return p;
  return world.AddSystem<PhysicsWorld>();
}

void PhysicsWorld::Register(Collider* c) {
  if (c->physics_) return;
  ColliderEntry e;
  e.collider = c;
  e.serial = nextSerial_++;
  const int slot = static_cast<int>(colliders_.size());
  c->physics_ = this;
  c->slot_ = slot;
  colliders_.push_back(e);
  cur_.emplace_back();
  prev_.emplace_back();
  swept_.emplace_back();
  state_.push_back(static_cast<uint8_t>(kAlive | (c->trigger_ ? kTrigger : 0)));
  owner_.push_back(-1);
  prevStep_.push_back(-1);
  activeStep_.push_back(-1);
  broad_.Add(slot, c->gameObject(), c->center_, c->size_);
}

void PhysicsWorld::Unregister(Collider* c) {
  if (c->physics_ != this || c->slot_ < 0) return;
  const size_t i = static_cast<size_t>(c->slot_);
  if (owner_[i] >= 0) listsDirty_ = true;
  broad_.Remove(c->slot_);
  colliders_[i].collider = nullptr;
  state_[i] = 0;
  owner_[i] = -1;
  ++deadColliders_;
  c->physics_ = nullptr;
  c->slot_ = -1;
}

void PhysicsWorld::ColliderChanged(const Collider& c) {
  const size_t i = static_cast<size_t>(c.slot_);
  broad_.ShapeChanged(c.slot_, c.center_, c.size_);
  state_[i] = static_cast<uint8_t>((state_[i] & ~kTrigger) | (c.trigger_ ? kTrigger : 0));
}

void PhysicsWorld::Register(Body* b) {
  if (b->physics_) return;
  BodyEntry e;
  e.body = b;
  e.object = b->gameObject();
  b->physics_ = this;
  b->slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(std::move(e));
  ownersDirty_ = true;
}

void PhysicsWorld::Unregister(Body* b) {
  if (b->physics_ != this || b->slot_ < 0) return;
  BodyEntry& e = bodies_[static_cast<size_t>(b->slot_)];
  e.body = nullptr;
  e.object = nullptr;
  e.colliders.clear();
  ++deadBodies_;
  ownersDirty_ = true;
  b->physics_ = nullptr;
  b->slot_ = -1;
}

void PhysicsWorld::Compact() {
  if (deadBodies_) {
    size_t w = 0;
    for (size_t r = 0; r < bodies_.size(); ++r) {
      if (!bodies_[r].body) continue;
      if (w != r) bodies_[w] = std::move(bodies_[r]);
      bodies_[w].body->slot_ = static_cast<int>(w);
      ++w;
    }
    bodies_.resize(w);
    deadBodies_ = 0;
    ownersDirty_ = true;
  }
  if (deadColliders_) {
    // Stable, so registration order (the order queries report) survives.
    size_t w = 0;
    for (size_t r = 0; r < colliders_.size(); ++r) {
      if (!colliders_[r].collider) continue;
      if (w != r) {
        colliders_[w] = colliders_[r];
        cur_[w] = cur_[r];
        prev_[w] = prev_[r];
        swept_[w] = swept_[r];
        state_[w] = state_[r];
        owner_[w] = owner_[r];
        prevStep_[w] = prevStep_[r];
        activeStep_[w] = activeStep_[r];
      }
      colliders_[w].collider->slot_ = static_cast<int>(w);
      ++w;
    }
    colliders_.resize(w);
    cur_.resize(w);
    prev_.resize(w);
    swept_.resize(w);
    state_.resize(w);
    owner_.resize(w);
    prevStep_.resize(w);
    activeStep_.resize(w);
    deadColliders_ = 0;
    listsDirty_ = true;
    broad_.Compact();  // the same slots close up the same way
  }
}

int PhysicsWorld::FindOwner(const GameObject* object) const {
  for (const GameObject* g = object; g; g = g->Parent())
    for (const auto& c : g->Components())
      if (auto* b = dynamic_cast<Body*>(c.get()); b && b->physics_ == this && b->slot_ >= 0)
        return b->slot_;
  return -1;
}

void PhysicsWorld::ResolveOwners() {
  if (deadBodies_ || deadColliders_) Compact();
  // A body came or went: every collider looks for its owner again; otherwise the
  // new ones and those whose parent changed.
  const bool all = ownersDirty_;
  ownersDirty_ = false;
  if (broad_.TakeAnyReparented() || all) {
    for (size_t i = 0; i < colliders_.size(); ++i) {
      if (!colliders_[i].collider) continue;
      if (!broad_.TakeReparented(i) && !all) continue;
      const int owner = FindOwner(broad_.Object(i));
      if (owner != owner_[i] || owner >= 0) listsDirty_ = true;
      owner_[i] = owner;
    }
  }
  if (listsDirty_) {
    for (auto& b : bodies_) b.colliders.clear();
    for (size_t i = 0; i < colliders_.size(); ++i)
      if (colliders_[i].collider && owner_[i] >= 0)
        bodies_[static_cast<size_t>(owner_[i])].colliders.push_back(static_cast<int>(i));
    listsDirty_ = false;
  }
}

Body* PhysicsWorld::OwnerOf(int slot) {
  // Looks again first if anything is marked; a re-parent is noticed by a step or a query.
  if (ownersDirty_ || broad_.AnyReparented()) ResolveOwners();
  const int b = owner_[static_cast<size_t>(slot)];
  return b >= 0 ? bodies_[static_cast<size_t>(b)].body : nullptr;
}

void PhysicsWorld::SyncTransforms() {
  Compact();
  ResolveOwners();
}

void PhysicsWorld::Teleported(GameObject& root) {
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i].collider && broad_.Object(i)->IsChildOf(&root)) prevStep_[i] = -1;
  broad_.Teleported(root);
}

void PhysicsWorld::Prepare(GameObject& root) {
  std::vector<Collider*> found;
  root.GetComponentsInChildren<Collider>(found, true);
  if (found.empty()) return;
  prepared_ += found.size();
  // Everything prepared may be shown at once, and a step's hidden pieces keep their
  // slots until the next one: twice the count is room enough.
  const size_t room = 2 * (prepared_ + colliders_.size());
  colliders_.reserve(room);
  cur_.reserve(room);
  prev_.reserve(room);
  swept_.reserve(room);
  state_.reserve(room);
  owner_.reserve(room);
  prevStep_.reserve(room);
  activeStep_.reserve(room);
  active_.reserve(room);
  overlapScratch_.reserve(room);
  candidates_.reserve(room);
  broad_.Reserve(room);
  // One group per parent, each with room for its own colliders.
  std::unordered_map<GameObject*, size_t> perParent;
  for (Collider* c : found)
    if (GameObject* parent = c->gameObject()->Parent()) ++perParent[parent];
  // In the colliders' order, so the groups come in the same order on every run.
  for (Collider* c : found)
    if (GameObject* parent = c->gameObject()->Parent()) broad_.PrepareGroup(parent, perParent[parent]);
}

void PhysicsWorld::PrepareGroup(GameObject& parent, size_t members) { broad_.PrepareGroup(&parent, members); }

size_t PhysicsWorld::ColliderCount() const { return colliders_.size() - deadColliders_; }
size_t PhysicsWorld::BodyCount() const { return bodies_.size() - deadBodies_; }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  if (ignore) {
    ignore_[a] |= 1u << b;
    ignore_[b] |= 1u << a;
  } else {
    ignore_[a] &= ~(1u << b);
    ignore_[b] &= ~(1u << a);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return !LayersCollide(a, b);
}

void PhysicsWorld::SceneUnloading(World&) {
  // The old scene's objects go without exit reports.
  reports_.Clear();
}

}  // namespace engine
