// The box world's step, its reports and its queries.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {

Vec3 Axis(int i, float s) {
  Vec3 v;
  v[i] = s;
  return v;
}

Bounds LerpBounds(const Bounds& a, const Bounds& b, float t) {
  return {Lerp(a.min, b.min, t), Lerp(a.max, b.max, t)};
}

float MaxAbs(Vec3 v) { return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z))); }

// Every active, enabled behaviour on the object, guarded against handlers that
// destroy or hide things, including the receiver itself.
template <typename Valid, typename Fn>
void ForEachBehaviour(GameObject* target, Valid&& valid, Fn&& fn) {
  if (!target) return;
  Ref<GameObject> ref(target);
  const size_t count = target->Components().size();
  for (size_t i = 0; i < count; ++i) {
    if (!valid() || !ref || !target->ActiveInHierarchy() || i >= target->Components().size()) return;
    auto* b = dynamic_cast<Behaviour*>(target->Components()[i].get());
    if (!b || !b->IsActiveAndEnabled()) continue;
    fn(*b);
  }
}

}  // namespace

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

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider* c) {
  if (c->physics_) return;
  if (groups_.empty()) groups_.emplace_back();  // group 0: colliders on root objects
  ColliderEntry e;
  e.collider = c;
  e.object = c->gameObject();
  e.serial = nextSerial_++;
  const int slot = static_cast<int>(colliders_.size());
  c->physics_ = this;
  c->slot_ = slot;
  e.parent = e.object->Parent();
  e.group = GroupFor(e.parent);
  colliders_.push_back(e);
  cur_.emplace_back();
  prev_.emplace_back();
  swept_.emplace_back();
  state_.push_back(static_cast<uint8_t>(kAlive | (c->trigger_ ? kTrigger : 0)));
  owner_.push_back(-1);
  prevStep_.push_back(-1);
  activeStep_.push_back(-1);
  Group& g = groups_[static_cast<size_t>(colliders_.back().group)];
  g.members.push_back(slot);
  g.valid = false;
  anyOwnerDirty_ = true;
}

void PhysicsWorld::Unregister(Collider* c) {
  if (c->physics_ != this || c->slot_ < 0) return;
  const size_t i = static_cast<size_t>(c->slot_);
  if (owner_[i] >= 0) listsDirty_ = true;
  groups_[static_cast<size_t>(colliders_[i].group)].valid = false;
  colliders_[i].collider = nullptr;
  colliders_[i].object = nullptr;
  state_[i] = 0;
  owner_[i] = -1;
  ++deadColliders_;
  c->physics_ = nullptr;
  c->slot_ = -1;
}

void PhysicsWorld::ColliderChanged(const Collider& c) {
  const size_t i = static_cast<size_t>(c.slot_);
  colliders_[i].cacheValid = false;
  groups_[static_cast<size_t>(colliders_[i].group)].valid = false;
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
    RebuildGroups();
  }
}

int PhysicsWorld::GroupFor(GameObject* parent) {
  if (!parent) return 0;
  auto it = groupOf_.find(parent);
  // An address can come back for a new object once the old one is freed.
  if (it != groupOf_.end() && groups_[static_cast<size_t>(it->second)].parentRef == parent) return it->second;
  Group g;
  g.parent = parent;
  g.parentRef = parent;
  const int index = static_cast<int>(groups_.size());
  groups_.push_back(std::move(g));
  groupOf_[parent] = index;
  return index;
}

void PhysicsWorld::RebuildGroups() {
  // Groups of pooled segments stay while their parent lives, so showing a segment
  // again allocates nothing; groups of destroyed parents go.
  size_t w = 1;
  std::vector<int>& remap = groupRemap_;
  remap.assign(groups_.size(), 0);
  for (size_t r = 1; r < groups_.size(); ++r) {
    if (!groups_[r].parentRef) continue;
    if (w != r) groups_[w] = std::move(groups_[r]);
    remap[r] = static_cast<int>(w);
    ++w;
  }
  const bool dropped = w != groups_.size();
  groups_.resize(w);
  if (dropped) {
    groupOf_.clear();
    for (size_t g = 1; g < groups_.size(); ++g) groupOf_[groups_[g].parent] = static_cast<int>(g);
  }
  for (auto& g : groups_) {
    g.members.clear();
    g.valid = false;
  }
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderEntry& e = colliders_[i];
    e.group = remap[static_cast<size_t>(e.group)];
    if (e.group == 0 && e.object->Parent()) e.group = GroupFor(e.object->Parent());
    groups_[static_cast<size_t>(e.group)].members.push_back(static_cast<int>(i));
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
  if (ownersDirty_) {
    for (auto& e : colliders_) e.ownerDirty = true;
    anyOwnerDirty_ = true;
    ownersDirty_ = false;
  }
  if (anyOwnerDirty_) {
    for (size_t i = 0; i < colliders_.size(); ++i) {
      ColliderEntry& e = colliders_[i];
      if (!e.collider || !e.ownerDirty) continue;
      e.ownerDirty = false;
      const int owner = FindOwner(e.object);
      if (owner != owner_[i] || owner >= 0) listsDirty_ = true;
      owner_[i] = owner;
    }
    anyOwnerDirty_ = false;
  }
  if (listsDirty_) {
    for (auto& b : bodies_) b.colliders.clear();
    for (size_t i = 0; i < colliders_.size(); ++i)
      if (colliders_[i].collider && owner_[i] >= 0)
        bodies_[static_cast<size_t>(owner_[i])].colliders.push_back(static_cast<int>(i));
    listsDirty_ = false;
  }
}

// ---------------------------------------------------------------- bounds

bool PhysicsWorld::UpdateParentSpace(ColliderEntry& e) {
  const GameObject* o = e.object;
  GameObject* parent = o->Parent();
  if (parent != e.parent) {
    e.ownerDirty = true;
    anyOwnerDirty_ = true;
  }
  const Vec3 lp = o->LocalPosition();
  const Quat lr = o->LocalRotation();
  const Vec3 ls = o->LocalScale();
  if (!e.cacheValid || parent != e.parent || !(lp == e.localPosition) || !(lr == e.localRotation) ||
      !(ls == e.localScale)) {
    e.parentSpace = TransformBox(Mat4::TRS(lp, lr, ls), e.collider->center_, e.collider->size_);
    e.localPosition = lp;
    e.localRotation = lr;
    e.localScale = ls;
    e.cacheValid = true;
  }
  const bool same = parent == e.parent;
  e.parent = parent;
  return same;
}

void PhysicsWorld::Revalidate(int gi) {
  Group& g = groups_[static_cast<size_t>(gi)];
  g.empty = true;
  for (int i : g.members) {
    ColliderEntry& e = colliders_[static_cast<size_t>(i)];
    if (!e.collider || e.group != gi) continue;
    if (!UpdateParentSpace(e) || e.parent != g.parent) {
      moved_.push_back(i);
      continue;
    }
    g.localBox = g.empty ? e.parentSpace : g.localBox.Union(e.parentSpace);
    g.empty = false;
  }
  g.version = g.parent->DescendantPoseVersion();
  g.valid = true;
}

void PhysicsWorld::ApplyMoves() {
  for (int i : moved_) {
    ColliderEntry& e = colliders_[static_cast<size_t>(i)];
    if (!e.collider) continue;
    const int to = GroupFor(e.object->Parent());
    if (to == e.group) continue;
    e.group = to;
    groups_[static_cast<size_t>(to)].members.push_back(i);
    groups_[static_cast<size_t>(to)].valid = false;
  }
  moved_.clear();
}

bool PhysicsWorld::NearABody(const Bounds& b) const {
  for (const Bounds& r : reaches_)
    if (r.Intersects(b)) return true;
  return false;
}

void PhysicsWorld::Activate(size_t i) {
  if (activeStep_[i] == step_) return;
  activeStep_[i] = step_;
  active_.push_back(static_cast<int>(i));
  const Bounds& c = cur_[i];
  // Swept from where the last step left it, unless it was not looked at then or was placed.
  if (prevStep_[i] == step_ - 1 && MaxAbs(c.Center() - prev_[i].Center()) <= kTeleportDistance) {
    swept_[i] = prev_[i].Union(c);
  } else {
    prev_[i] = c;
    swept_[i] = c;
  }
}

void PhysicsWorld::RefreshForStep() {
  active_.clear();
  reaches_.clear();
  // Bodies first: their colliders are always looked at, and they say what is near.
  for (auto& be : bodies_) {
    if (!be.body) continue;
    const float travel = be.body->velocity_.Length() * 0.04f;
    Bounds reach;
    bool any = false;
    for (int slot : be.colliders) {
      const size_t i = static_cast<size_t>(slot);
      ColliderEntry& e = colliders_[i];
      if (!UpdateParentSpace(e)) moved_.push_back(slot);
      cur_[i] = BoxWorldBounds(*e.object, e.collider->center_, e.collider->size_);
      Activate(i);
      reach = any ? reach.Union(swept_[i]) : swept_[i];
      any = true;
    }
    if (!any) continue;
    reaches_.push_back(reach.Expanded(kNearMargin + travel));
  }
  for (size_t gi = 0; gi < groups_.size(); ++gi) {
    Group& g = groups_[gi];
    if (gi == 0) {
      for (int slot : g.members) {
        const size_t i = static_cast<size_t>(slot);
        ColliderEntry& e = colliders_[i];
        if (!e.collider || e.group != 0 || activeStep_[i] == step_) continue;
        if (!UpdateParentSpace(e) || e.parent) {
          moved_.push_back(slot);
          cur_[i] = BoxWorldBounds(*e.object, e.collider->center_, e.collider->size_);
        } else {
          cur_[i] = e.parentSpace;
        }
        const bool history = prevStep_[i] == step_ - 1;
        if (NearABody(history ? prev_[i].Union(cur_[i]) : cur_[i])) Activate(i);
      }
      continue;
    }
    if (!g.parentRef) continue;
    if (!g.valid || g.parent->DescendantPoseVersion() != g.version) Revalidate(static_cast<int>(gi));
    if (g.empty) continue;
    const Mat4& m = g.parent->LocalToWorld();
    g.cur = TransformBounds(m, g.localBox);
    const bool history = g.hasPrev && MaxAbs(g.cur.Center() - g.prev.Center()) <= kTeleportDistance;
    const bool near = NearABody(history ? g.prev.Union(g.cur) : g.cur);
    g.prev = g.cur;
    g.hasPrev = true;
    if (!near) continue;
    for (int slot : g.members) {
      const size_t i = static_cast<size_t>(slot);
      const ColliderEntry& e = colliders_[i];
      if (!e.collider || e.group != static_cast<int>(gi) || activeStep_[i] == step_) continue;
      cur_[i] = TransformBounds(m, e.parentSpace);
      Activate(i);
    }
  }
  // Re-parented colliders are looked at where they are now, and regrouped.
  for (int slot : moved_) {
    const size_t i = static_cast<size_t>(slot);
    ColliderEntry& e = colliders_[i];
    if (!e.collider || activeStep_[i] == step_) continue;
    UpdateParentSpace(e);
    cur_[i] = BoxWorldBounds(*e.object, e.collider->center_, e.collider->size_);
    Activate(i);
  }
  ApplyMoves();
}

template <typename Test, typename Fn>
void PhysicsWorld::ForEachCurrentBox(Test&& test, Fn&& fn) {
  Compact();
  ResolveOwners();
  for (size_t gi = 0; gi < groups_.size(); ++gi) {
    Group& g = groups_[gi];
    if (gi == 0) {
      for (int slot : g.members) {
        const ColliderEntry& e = colliders_[static_cast<size_t>(slot)];
        if (!e.collider || e.group != 0) continue;
        const Bounds b = BoxWorldBounds(*e.object, e.collider->center_, e.collider->size_);
        if (test(b)) fn(static_cast<size_t>(slot), b);
      }
      continue;
    }
    if (!g.parentRef) continue;
    if (!g.valid || g.parent->DescendantPoseVersion() != g.version) Revalidate(static_cast<int>(gi));
    if (g.empty) continue;
    const Mat4& m = g.parent->LocalToWorld();
    if (!test(TransformBounds(m, g.localBox))) continue;
    for (int slot : g.members) {
      const ColliderEntry& e = colliders_[static_cast<size_t>(slot)];
      if (!e.collider || e.group != static_cast<int>(gi)) continue;
      const Bounds b = TransformBounds(m, e.parentSpace);
      if (test(b)) fn(static_cast<size_t>(slot), b);
    }
  }
  for (int slot : moved_) {
    const ColliderEntry& e = colliders_[static_cast<size_t>(slot)];
    if (!e.collider) continue;
    const Bounds b = BoxWorldBounds(*e.object, e.collider->center_, e.collider->size_);
    if (test(b)) fn(static_cast<size_t>(slot), b);
  }
  ApplyMoves();
}

void PhysicsWorld::SyncTransforms() {
  Compact();
  ResolveOwners();
}

void PhysicsWorld::Teleported(GameObject& root) {
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i].collider && colliders_[i].object->IsChildOf(&root)) prevStep_[i] = -1;
  for (size_t g = 1; g < groups_.size(); ++g)
    if (groups_[g].parentRef && groups_[g].parent->IsChildOf(&root)) groups_[g].hasPrev = false;
}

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

// ---------------------------------------------------------------- the step

void PhysicsWorld::FixedStep(World&, float dt) {
  Compact();
  ResolveOwners();
  ++step_;
  RefreshForStep();

  newPairs_.clear();
  for (size_t bi = 0; bi < bodies_.size(); ++bi)
    if (bodies_[bi].body) StepBody(static_cast<int>(bi), dt);

  BuildEvents();
  // Where this step leaves everything is where the next one sweeps from.
  for (int slot : active_) {
    prev_[static_cast<size_t>(slot)] = cur_[static_cast<size_t>(slot)];
    prevStep_[static_cast<size_t>(slot)] = step_;
  }
  Deliver();
}

bool PhysicsWorld::ShouldProcess(int bodyIndex, int otherBody) const {
  // A pair of two bodies is handled once, by the dynamic one (or the first).
  const bool aDynamic = !bodies_[static_cast<size_t>(bodyIndex)].body->kinematic_;
  const bool bDynamic = !bodies_[static_cast<size_t>(otherBody)].body->kinematic_;
  if (aDynamic != bDynamic) return aDynamic;
  return bodyIndex < otherBody;
}

void PhysicsWorld::StepBody(int bi, float dt) {
  BodyEntry& be = bodies_[static_cast<size_t>(bi)];
  Body* body = be.body;
  GameObject* obj = be.object;
  const bool dynamic = !body->kinematic_;

  Vec3 d;  // this step's displacement of the body beyond what its transform did
  if (dynamic && !body->asleep_) {
    Vec3 v = body->velocity_;
    if (body->useGravity_) v += gravity_ * dt;
    v += body->pendingAcceleration_ * dt;
    body->velocity_ = v;
    d = v * dt;
  }
  body->pendingAcceleration_ = {};
  const Vec3 moved = d;

  // Activate set prev_ to cur_ for colliders without history this step.
  auto startOf = [&](size_t j) -> const Bounds& { return prev_[j]; };

  const size_t n = be.colliders.size();
  ownStart_.resize(n);
  ownEnd_.resize(n);
  candidates_.clear();
  for (size_t k = 0; k < n; ++k) {
    const size_t own = static_cast<size_t>(be.colliders[k]);
    ownStart_[k] = startOf(own);
    ownEnd_[k] = cur_[own];
    const Bounds reach = ownStart_[k].Union(ownEnd_[k].Translated(d)).Expanded(kSkin);
    const bool ownTrigger = state_[own] & kTrigger;
    const int ownLayer = colliders_[own].object->Layer();
    for (int slot : active_) {
      const size_t j = static_cast<size_t>(slot);
      if (!swept_[j].Intersects(reach)) continue;
      if (!(state_[j] & kAlive) || owner_[j] == bi) continue;
      if (owner_[j] >= 0 && !ShouldProcess(bi, owner_[j])) continue;
      if (!LayersCollide(ownLayer, colliders_[j].object->Layer())) continue;
      const bool solid = !ownTrigger && !(state_[j] & kTrigger);
      if (solid && !dynamic) continue;  // kinematic bodies only feel triggers
      candidates_.push_back({static_cast<int>(k), static_cast<int>(j), 2.0f, solid});
    }
  }

  if (dynamic) {
    // Resolve in the order the boxes were met, so the first face reached decides.
    for (auto& c : candidates_) {
      if (!c.solid) continue;
      const size_t j = static_cast<size_t>(c.other), k = static_cast<size_t>(c.own);
      BoxSweep s = SweepBoxes(ownStart_[k], ownEnd_[k].Translated(d), startOf(j), cur_[j], kSkin, kTouchBand);
      c.toi = s.hit ? s.toi : 2.0f;
    }
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& x, const Candidate& y) {
      if (x.toi != y.toi) return x.toi < y.toi;
      if (x.other != y.other) return x.other < y.other;
      return x.own < y.own;
    });
    for (int pass = 0; pass < 2; ++pass) {
      bool pushed = false;
      for (const auto& c : candidates_) {
        if (!c.solid || c.toi > 1.0f) continue;
        const size_t j = static_cast<size_t>(c.other), k = static_cast<size_t>(c.own);
        const Bounds a1 = ownEnd_[k].Translated(d);
        BoxSweep s = SweepBoxes(ownStart_[k], a1, startOf(j), cur_[j], kSkin, kTouchBand);
        const float push = PushOut(s, a1, cur_[j]);
        if (push == 0) continue;
        // Land exactly on the face, so a resting body holds the same height each step.
        const int ax = s.axis;
        if (s.side < 0)
          d[ax] = cur_[j].max[ax] - ownEnd_[k].min[ax];
        else
          d[ax] = cur_[j].min[ax] - ownEnd_[k].max[ax];
        float& v = body->velocity_[ax];
        if ((s.side < 0 && v < 0) || (s.side > 0 && v > 0)) v = 0;
        pushed = true;
        if (std::fabs(push) > kSkin) body->asleep_ = false;
      }
      if (!pushed) break;
    }
  }

  // What touches now, with the final motion.
  for (const auto& c : candidates_) {
    const size_t j = static_cast<size_t>(c.other), k = static_cast<size_t>(c.own);
    const size_t own = static_cast<size_t>(be.colliders[k]);
    const Bounds& a0 = ownStart_[k];
    const Bounds a1 = ownEnd_[k].Translated(d);
    const Bounds& b0 = startOf(j);
    BoxSweep s = SweepBoxes(a0, a1, b0, cur_[j], c.solid ? kSkin : 0.0f, kTouchBand);
    if (!s.hit) continue;
    Pair p;
    p.key = (static_cast<uint64_t>(colliders_[own].serial) << 32) | colliders_[j].serial;
    p.a = colliders_[own].collider;
    p.b = colliders_[j].collider;
    p.bodyA = body;
    p.bodyB = owner_[j] >= 0 ? bodies_[static_cast<size_t>(owner_[j])].body : nullptr;
    p.trigger = !c.solid;
    p.sweep = s;
    p.a0 = a0;
    p.a1 = a1;
    p.b0 = b0;
    p.b1 = cur_[j];
    // Relative velocity of the meeting, before the push.
    const Vec3 aMotion = ownEnd_[k].Translated(moved).Center() - a0.Center();
    p.relativeVelocity = (aMotion - (cur_[j].Center() - b0.Center())) / (dt > 0 ? dt : 1.0f);
    newPairs_.push_back(p);
  }

  // Move the body (and its colliders' bounds) to where the step left it.
  if (!(d == Vec3{})) {
    obj->SetPosition(obj->Position() + d);
    for (size_t k = 0; k < n; ++k) cur_[static_cast<size_t>(be.colliders[k])] = ownEnd_[k].Translated(d);
  }
  if (dynamic && !body->asleep_ && !body->freezeRotation_) {
    const Vec3 w = body->angularVelocity_;
    const float speed = w.Length();
    if (speed > 0) obj->SetRotation((Quat::AxisAngle(w, speed * dt * kRad2Deg) * obj->Rotation()).Normalized());
  }
}

void PhysicsWorld::MakeContactPoints(const Pair& p, Event& ev) const {
  const BoxSweep& s = p.sweep;
  const int ax = s.axis;
  int u = (ax + 1) % 3, w = (ax + 2) % 3;
  if (u > w) std::swap(u, w);
  float lo[3], hi[3];
  for (int i : {u, w}) {
    lo[i] = std::max(p.a1.min[i], p.b1.min[i]);
    hi[i] = std::min(p.a1.max[i], p.b1.max[i]);
    if (lo[i] > hi[i]) {
      // Already past each other at the end of the step: use the moment they met.
      const Bounds at = LerpBounds(p.a0, p.a1, s.toi), bt = LerpBounds(p.b0, p.b1, s.toi);
      lo[i] = std::max(at.min[i], bt.min[i]);
      hi[i] = std::min(at.max[i], bt.max[i]);
      if (lo[i] > hi[i]) lo[i] = hi[i] = (lo[i] + hi[i]) * 0.5f;
    }
  }
  const float face = s.side < 0 ? p.a1.min[ax] : p.a1.max[ax];
  ev.separation = s.side < 0 ? p.a1.min[ax] - p.b1.max[ax] : p.b1.min[ax] - p.a1.max[ax];
  if (ev.separation < 0) ev.separation = 0;
  ev.normal = Axis(ax, s.side < 0 ? 1.0f : -1.0f);
  const float us[5] = {lo[u], hi[u], hi[u], lo[u], (lo[u] + hi[u]) * 0.5f};
  const float ws[5] = {lo[w], lo[w], hi[w], hi[w], (lo[w] + hi[w]) * 0.5f};
  ev.pointCount = Collision::kMaxPoints;
  for (int i = 0; i < Collision::kMaxPoints; ++i) {
    Vec3 pt;
    pt[ax] = face;
    pt[u] = us[i];
    pt[w] = ws[i];
    ev.points[i] = pt;
  }
}

void PhysicsWorld::BuildEvents() {
  std::sort(newPairs_.begin(), newPairs_.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
  events_.clear();
  auto enter = [&](const Pair& p) {
    Event ev;
    ev.kind = p.trigger ? EventKind::TriggerEnter : EventKind::ContactEnter;
    ev.key = p.key;
    ev.a = p.a;
    ev.b = p.b;
    ev.bodyA = p.bodyA;
    ev.bodyB = p.bodyB;
    ev.relativeVelocity = p.relativeVelocity;
    if (!p.trigger) MakeContactPoints(p, ev);
    events_.push_back(ev);
  };
  auto exit = [&](const Pair& p) {
    Event ev;
    ev.kind = p.trigger ? EventKind::TriggerExit : EventKind::ContactExit;
    ev.key = p.key;
    ev.a = p.a;
    ev.b = p.b;
    ev.bodyA = p.bodyA;
    ev.bodyB = p.bodyB;
    ev.relativeVelocity = p.relativeVelocity;
    events_.push_back(ev);
  };
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < newPairs_.size()) {
    if (j >= newPairs_.size() || (i < pairs_.size() && pairs_[i].key < newPairs_[j].key)) {
      exit(pairs_[i++]);
    } else if (i >= pairs_.size() || newPairs_[j].key < pairs_[i].key) {
      enter(newPairs_[j++]);
    } else {
      if (pairs_[i].trigger != newPairs_[j].trigger) {
        exit(pairs_[i]);
        enter(newPairs_[j]);
      }
      ++i;
      ++j;
    }
  }
  // Contacts begin, contacts end, then triggers; each in pair order. (Bucketed by
  // hand: a stable sort would ask for a buffer every step.)
  sortedEvents_.clear();
  for (EventKind k : {EventKind::ContactEnter, EventKind::ContactExit, EventKind::TriggerEnter, EventKind::TriggerExit})
    for (const Event& e : events_)
      if (e.kind == k) sortedEvents_.push_back(e);
  events_.swap(sortedEvents_);
  pairs_.swap(newPairs_);
}

void PhysicsWorld::Deliver() {
  for (size_t i = 0; i < events_.size(); ++i) {
    const Event& ev = events_[i];
    Collider* a = ev.a.Get();
    Collider* b = ev.b.Get();
    if (!a || !b) continue;  // a destroyed collider is gone for everyone
    Body* bodyA = ev.bodyA.Get();
    Body* bodyB = ev.bodyB.Get();
    GameObject* aObj = a->gameObject();
    GameObject* bObj = b->gameObject();
    GameObject* aHost = bodyA ? bodyA->gameObject() : aObj;
    GameObject* bHost = bodyB ? bodyB->gameObject() : bObj;
    GameObject* aSide[2] = {aHost, aObj != aHost ? aObj : nullptr};
    GameObject* bSide[2] = {bObj, bHost != bObj ? bHost : nullptr};
    // A collider destroyed by a handler ends the report for everyone after it.
    auto alive = [&ev] { return ev.a && ev.b; };

    if (ev.kind == EventKind::TriggerEnter || ev.kind == EventKind::TriggerExit) {
      const bool enter = ev.kind == EventKind::TriggerEnter;
      for (GameObject* g : aSide)
        ForEachBehaviour(g, alive, [&](Behaviour& beh) { enter ? beh.OnTriggerEnter(*b) : beh.OnTriggerExit(*b); });
      for (GameObject* g : bSide)
        ForEachBehaviour(g, alive, [&](Behaviour& beh) { enter ? beh.OnTriggerEnter(*a) : beh.OnTriggerExit(*a); });
      continue;
    }
    const bool enter = ev.kind == EventKind::ContactEnter;
    Collision ca, cb;
    ca.gameObject = bObj;
    ca.collider = b;
    ca.body = bodyB;
    ca.thisCollider = a;
    ca.relativeVelocity = ev.relativeVelocity;
    cb.gameObject = aObj;
    cb.collider = a;
    cb.body = bodyA;
    cb.thisCollider = b;
    cb.relativeVelocity = -ev.relativeVelocity;
    ca.pointCount = cb.pointCount = ev.pointCount;
    for (int k = 0; k < ev.pointCount; ++k) {
      ca.points[k] = {ev.points[k], ev.normal, ev.separation, a, b};
      cb.points[k] = {ev.points[k], -ev.normal, ev.separation, b, a};
    }
    for (GameObject* g : aSide)
      ForEachBehaviour(g, alive, [&](Behaviour& beh) { enter ? beh.OnCollisionEnter(ca) : beh.OnCollisionExit(ca); });
    for (GameObject* g : bSide)
      ForEachBehaviour(g, alive, [&](Behaviour& beh) { enter ? beh.OnCollisionEnter(cb) : beh.OnCollisionExit(cb); });
  }
  events_.clear();
}

void PhysicsWorld::SceneUnloading(World&) {
  // The old scene's objects go without exit reports.
  pairs_.clear();
  events_.clear();
}

// ---------------------------------------------------------------- queries

namespace {
// Slab test; tEnter < 0 means the ray starts inside.
bool RayBox(Vec3 origin, Vec3 dir, const Bounds& box, float& tEnter, int& enterAxis) {
  tEnter = -kInfinity;
  float tExit = kInfinity;
  enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    const float o = origin[i], dv = dir[i];
    if (dv == 0) {
      if (o < box.min[i] || o > box.max[i]) return false;
      continue;
    }
    float t1 = (box.min[i] - o) / dv, t2 = (box.max[i] - o) / dv;
    if (t1 > t2) std::swap(t1, t2);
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
    return t <= best;
  };
  ForEachCurrentBox(test, [&](size_t j, const Bounds& box) {
    if ((state_[j] & (kAlive | kTrigger)) != kAlive) return;
    float tEnter;
    int enterAxis;
    // A ray that starts inside a box does not see it (the hero's own box, for one).
    if (!RayBox(origin, dir, box, tEnter, enterAxis) || tEnter < 0 || tEnter > best) return;
    const ColliderEntry& e = colliders_[j];
    if (found && tEnter == best && e.serial > bestSerial) return;  // first registered wins a tie
    if (!((mask >> (e.object->Layer() & 31)) & 1u)) return;
    found = true;
    best = tEnter;
    bestSerial = e.serial;
    hit.distance = tEnter;
    hit.point = origin + dir * tEnter;
    hit.normal = Axis(enterAxis, dir[enterAxis] > 0 ? -1.0f : 1.0f);
    hit.collider = e.collider;
    hit.gameObject = e.object;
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
  if (!(radius >= 0)) return;
  const float r2 = radius * radius;
  auto touches = [&](const Bounds& b) { return (b.ClosestPoint(center) - center).SqrLength() <= r2; };
  ForEachCurrentBox(touches, [&](size_t j, const Bounds&) {
    const ColliderEntry& e = colliders_[j];
    if (!(state_[j] & kAlive) || !((mask >> (e.object->Layer() & 31)) & 1u)) return;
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

Vec3 Physics::Gravity() {
  PhysicsWorld* p = CurrentPhysics();
  return p ? p->Gravity() : Vec3{0, -9.81f, 0};
}

void Physics::SetGravity(Vec3 g) {
  if (PhysicsWorld* p = CurrentPhysics()) p->SetGravity(g);
}

}  // namespace engine
