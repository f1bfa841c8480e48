// Contact and trigger reports: pairs compared step to step, delivered to behaviours.
#include "engine/physics/contact_reports.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {

Bounds LerpBounds(const Bounds& a, const Bounds& b, float t) {
  return {Lerp(a.min, b.min, t), Lerp(a.max, b.max, t)};
}

// Every active, enabled behaviour on the object, guarded against handlers that
// destroy or hide things, including the receiver itself.
template <typename Valid, typename Fn>
void ForEachBehaviour(GameObject* target, Valid&& valid, Fn&& fn) {
  if (!target) return;
  Ref<GameObject> ref(target);
  // The count is taken once, so a behaviour appended by a handler does not hear this report; the
  // loop re-reads the size because the list may also shrink.
  const size_t count = target->Components().size();
  for (size_t i = 0; i < count; ++i) {
    // Repeated before each call because the previous handler may have changed things. The ref is
    // tested before target is dereferenced, as the raw pointer dangles once the object is gone.
    if (!valid() || !ref || !target->ActiveInHierarchy() || i >= target->Components().size()) return;
    auto* b = dynamic_cast<Behaviour*>(target->Components()[i].get());
    if (!b || !b->IsActiveAndEnabled()) continue;
    fn(*b);
  }
}

}  // namespace

void ContactReports::MakeContactPoints(const Pair& p, Event& ev) {
  const BoxSweep& s = p.sweep;
  const int ax = s.axis;
  // The two axes lying in the contact face, in ascending order: a y face (1) gives 2 and 0,
  // swapped to u = 0, w = 2.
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
      // Touching allows a skin-wide gap, so the boxes can still be apart here. The patch then
      // collapses to the middle of the gap: lo 1.01 and hi 1.00 both become 1.005.
      if (lo[i] > hi[i]) lo[i] = hi[i] = (lo[i] + hi[i]) * 0.5f;
    }
  }
  const float face = s.side < 0 ? p.a1.min[ax] : p.a1.max[ax];
  // Positive is a gap, negative an overlap that counts as resting: with b's top at 0, a's bottom
  // at 0.02 gives 0.02 and at -0.1 gives 0.
  ev.separation = s.side < 0 ? p.a1.min[ax] - p.b1.max[ax] : p.b1.min[ax] - p.a1.max[ax];
  if (ev.separation < 0) ev.separation = 0;
  // Points from b toward a: with b on the low side of y it is (0, 1, 0).
  ev.normal = AxisVector(ax, s.side < 0 ? 1.0f : -1.0f);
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

void ContactReports::Build() {
  // The merge below needs both lists in key order, each key at most once; pairs_ is already sorted
  // because it was newPairs_ in the previous build.
  std::sort(newPairs_.begin(), newPairs_.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
  events_.clear();
  auto report = [&](const Pair& p, bool entering) {
    Event ev;
    if (entering) {
      ev.kind = p.trigger ? EventKind::TriggerEnter : EventKind::ContactEnter;
    } else {
      ev.kind = p.trigger ? EventKind::TriggerExit : EventKind::ContactExit;
    }
    ev.key = p.key;
    ev.a = p.a;
    ev.b = p.b;
    ev.bodyA = p.bodyA;
    ev.bodyB = p.bodyB;
    ev.relativeVelocity = p.relativeVelocity;
    if (entering && !p.trigger) MakeContactPoints(p, ev);
    events_.push_back(ev);
  };
  auto enter = [&](const Pair& p) { report(p, true); };
  auto exit = [&](const Pair& p) { report(p, false); };
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < newPairs_.size()) {
    // Old keys {2, 5} against new {5, 7}: 2 is only in the old list and exits, 5 is in both and
    // normally stays silent, 7 is only in the new list and enters.
    if (j >= newPairs_.size() || (i < pairs_.size() && pairs_[i].key < newPairs_[j].key)) {
      exit(pairs_[i++]);
    } else if (i >= pairs_.size() || newPairs_[j].key < pairs_[i].key) {
      enter(newPairs_[j++]);
    } else {
      // A pair still touching whose trigger flag flipped ends as its old kind and begins as its
      // new one, so enters and exits stay matched.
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
  // This step's pairs become the baseline. newPairs_ now holds the old ones, so it must be emptied
  // before the next step's pairs are collected.
  pairs_.swap(newPairs_);
}

void ContactReports::Deliver() {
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
    // The body's object hears first, then the collider's own; the null entry keeps an object that
    // is both from hearing twice. Side b runs in the opposite order.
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

// Forgets touching pairs without queuing exits, so a pair that still touches at the next build is
// reported as entering again.
void ContactReports::Clear() {
  pairs_.clear();
  events_.clear();
}

}  // namespace engine
