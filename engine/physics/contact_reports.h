// What began and ended touching in a step, and telling the behaviours on both sides.
//
// The step hands in every pair touching at its end; comparing with the last step's
// pairs (both sorted by key) gives the enters and exits. Reports go out after the
// step has moved everything, in a fixed order (contacts begin, contacts end, then
// triggers, each in pair order), so handlers see a settled world and runs replay
// the same way. Handlers may destroy or hide what they are told about; a destroyed
// collider ends the report for everyone after it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/body.h"
#include "engine/physics/bounds.h"
#include "engine/physics/box_sweep.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

namespace engine {

class ContactReports {
 public:
  // Room for a busy step from the start: a pile-up's contacts allocate nothing.
  ContactReports() {
    pairs_.reserve(kRoom);
    newPairs_.reserve(kRoom);
    events_.reserve(kRoom);
    sortedEvents_.reserve(kRoom);
  }
  struct Pair {
    uint64_t key = 0;  // serials of the body's collider and the other, in that order
    Ref<Collider> a;   // the body's collider
    Ref<Collider> b;
    Ref<Body> bodyA;
    Ref<Body> bodyB;
    bool trigger = false;
    // How they met this step, for the contact points of an enter report.
    BoxSweep sweep;
    Bounds a0, a1, b0, b1;
    Vec3 relativeVelocity;
  };

  // A new step: no pair touches yet.
  void BeginStep() { newPairs_.clear(); }
  void Touching(const Pair& p) { newPairs_.push_back(p); }
  // Compares this step's pairs with the last step's and queues the reports.
  void Build();
  // Sends the queued reports.
  void Deliver();
  // Forgets every pair and queued report without telling anyone (the scene is going).
  void Clear();
  // Pairs touching after the last step.
  size_t TouchingCount() const { return pairs_.size(); }

 private:
  enum class EventKind : uint8_t { ContactEnter, ContactExit, TriggerEnter, TriggerExit };
  struct Event {
    EventKind kind;
    uint64_t key;
    Ref<Collider> a, b;
    Ref<Body> bodyA, bodyB;
    Vec3 relativeVelocity;
    Vec3 normal;  // into a
    float separation = 0;
    int pointCount = 0;
    Vec3 points[Collision::kMaxPoints];
  };
  static void MakeContactPoints(const Pair& p, Event& ev);

  static constexpr size_t kRoom = 256;
  std::vector<Pair> pairs_;     // touching after the last step, sorted by key
  std::vector<Pair> newPairs_;  // being built this step
  std::vector<Event> events_, sortedEvents_;
};

}  // namespace engine
