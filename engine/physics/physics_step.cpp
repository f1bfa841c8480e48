// The fixed step: which colliders are near a body (and where they swept from),
// each body integrated and swept against them, pushed out of what it met, and the
// touching pairs handed to the reports.
#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

float MaxAbs(Vec3 v) { return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z))); }

}  // namespace

void PhysicsWorld::FixedStep(World&, float dt) {
  Compact();
  ResolveOwners();
  ++step_;
  RefreshForStep();

  reports_.BeginStep();
  for (size_t bi = 0; bi < bodies_.size(); ++bi)
    if (bodies_[bi].body) StepBody(static_cast<int>(bi), dt);

  reports_.Build();
  // Where this step leaves everything is where the next one sweeps from.
  for (int slot : active_) {
    prev_[static_cast<size_t>(slot)] = cur_[static_cast<size_t>(slot)];
    prevStep_[static_cast<size_t>(slot)] = step_;
  }
  reports_.Deliver();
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
      if (!broad_.UpdatePose(i)) broad_.Regroup(slot);
      cur_[i] = broad_.WorldBox(i);
      Activate(i);
      reach = any ? reach.Union(swept_[i]) : swept_[i];
      any = true;
    }
    if (!any) continue;
    reaches_.push_back(reach.Expanded(kNearMargin + travel));
  }
  // Then whatever is near them, over the whole step: where it was and where it is.
  struct NearBodies {
    PhysicsWorld& w;
    bool Seen(size_t i) const { return w.activeStep_[i] == w.step_; }
    void Root(size_t i) {
      const bool same = w.broad_.UpdatePose(i);
      if (!same || w.broad_[i].parent) {
        w.broad_.Regroup(static_cast<int>(i));
        w.cur_[i] = w.broad_.WorldBox(i);
      } else {
        w.cur_[i] = w.broad_[i].parentSpace;
      }
      const bool history = w.prevStep_[i] == w.step_ - 1;
      if (w.NearABody(history ? w.prev_[i].Union(w.cur_[i]) : w.cur_[i])) w.Activate(i);
    }
    bool Near(BroadPhase::Group& g, const Bounds& box) {
      const bool history = g.hasPrev && MaxAbs(box.Center() - g.prev.Center()) <= kTeleportDistance;
      const bool near = w.NearABody(history ? g.prev.Union(box) : box);
      g.prev = box;
      g.hasPrev = true;
      return near;
    }
    void Visit(size_t i, const Bounds& box) {
      w.cur_[i] = box;
      w.Activate(i);
    }
  } nearBodies{*this};
  broad_.Pass(nearBodies);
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
    const int ownLayer = broad_.Object(own)->Layer();
    for (int slot : active_) {
      const size_t j = static_cast<size_t>(slot);
      if (!swept_[j].Intersects(reach)) continue;
      if (!(state_[j] & kAlive) || owner_[j] == bi) continue;
      if (owner_[j] >= 0 && !ShouldProcess(bi, owner_[j])) continue;
      if (!LayersCollide(ownLayer, broad_.Object(j)->Layer())) continue;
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
    ContactReports::Pair p;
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
    reports_.Touching(p);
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

}  // namespace engine
