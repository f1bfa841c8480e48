// Which colliders a step or a query needs to look at, without reading every
// collider's world box from its transform each time.
//
// The route is hundreds of boxes under a few dozen segment objects, and the whole
// route moves by transform every frame, so every world box changes every step;
// reading them all is a matrix product per collider, and most of them are far from
// the hero and from any query.
//
// So colliders are grouped by their parent object (a route segment, a barrier
// group). Each collider keeps its box in its parent's space, re-read only when its
// own local pose or size changes; each group keeps the box around its members in
// the parent's space, re-made only when something below the parent moves locally
// (the parent's descendant pose version says so without visiting the members). A
// pass transforms one box per group and looks inside only the groups whose box
// passes the caller's test. Colliders on root objects form group 0 and are looked
// at one by one.
//
// Trade-offs: a group's box is as loose as its members are spread out, so a test
// near one end of a segment looks at the whole segment. Something moving locally
// inside a group (a train driving along its segment) re-makes that group's box at
// every pass. A pass costs one box per group (no tree), which suits tens of groups.
// A collider whose parent changed is found by the pass that re-makes its old
// group, is seen where it is now in that pass, and is regrouped at its end.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/physics/bounds.h"

namespace engine {

class BroadPhase {
 public:
  // One per collider slot; the slots are the physics world's.
  struct Proxy {
    GameObject* object = nullptr;  // null once removed; dropped at the next Compact
    Vec3 center;                   // the collider's box in the object's local space
    Vec3 size;
    int group = 0;
    // Pose cache: the box in the parent's space only changes with the object's own
    // local pose, so a moving parent costs one box transform per step.
    bool cacheValid = false;
    // Which body owns the collider must be looked up again: it is new, or its parent
    // changed. Cleared by whoever looks it up.
    bool reparented = true;
    // Its parent changed: this pass sees it where it is now, and regroups it at the end.
    bool moving = false;
    GameObject* parent = nullptr;
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale;
    Bounds parentSpace;
  };
  struct Group {
    GameObject* parent = nullptr;  // null for group 0
    Ref<GameObject> parentRef;
    uint64_t version = 0;  // the parent's descendant pose version localBox was made at
    bool valid = false;
    bool empty = true;
    Bounds localBox;  // around the members, in the parent's space
    // Where the last step saw the group, so a group that moves far in one step is
    // still met on its way. Kept for the step; a pass does not touch it.
    bool hasPrev = false;
    Bounds prev;
    // Removed proxies stay until the next Compact: check Proxy::object.
    std::vector<int> members;
  };

  void Add(int slot, GameObject* object, Vec3 center, Vec3 size);
  void Remove(int slot);
  void ShapeChanged(int slot, Vec3 center, Vec3 size);
  // Drops removed proxies, keeping the order of the others (their slots close up the
  // same way as the physics world's), and regroups.
  void Compact();

  const Proxy& operator[](size_t slot) const { return proxies_[slot]; }
  GameObject* Object(size_t slot) const { return proxies_[slot].object; }
  size_t GroupCount() const { return groups_.size(); }

  // Re-reads the object's local pose into its parent-space box; false if its parent
  // changed (it is then marked reparented).
  bool UpdatePose(size_t slot);
  // The world box now, from the transform, with the same arithmetic as the cache.
  Bounds WorldBox(size_t slot) const;
  // The collider's parent changed: the current pass looks at it where it is now and
  // regroups it at its end.
  void Regroup(int slot) {
    Proxy& p = proxies_[static_cast<size_t>(slot)];
    if (p.moving) return;
    p.moving = true;
    moved_.push_back(slot);
  }

  // One pass over the colliders. The visitor answers:
  //   bool Seen(size_t slot)                  already looked at in this pass: skipped
  //   void Root(size_t slot)                  a collider on a root object (group 0)
  //   bool Near(Group& g, const Bounds& box)  look inside g? box: around its members now
  //   void Visit(size_t slot, const Bounds& box)
  //       a member of a near group, or a collider whose parent changed, with its box now
  template <typename Visitor>
  void Pass(Visitor& v);

  // The groups under this object were placed, not moved.
  void Teleported(GameObject& root);

  // Room for this many slots, and a group with room for members for this parent.
  void Reserve(size_t slots);
  void PrepareGroup(GameObject* parent, size_t members);

  // Some proxy is marked reparented.
  bool AnyReparented() const { return anyReparented_; }
  // Clears and returns the mark of one proxy, or of the whole set.
  bool TakeReparented(size_t slot);
  bool TakeAnyReparented();

 private:
  int GroupFor(GameObject* parent);
  void RebuildGroups();
  void Revalidate(size_t gi);
  void ApplyMoves();

  std::vector<Proxy> proxies_;
  std::vector<Group> groups_;
  std::unordered_map<const GameObject*, int> groupOf_;
  std::vector<int> moved_;  // slots whose parent changed in this pass, each once, to regroup
  std::vector<int> groupRemap_;
  bool anyReparented_ = false;
};

template <typename Visitor>
void BroadPhase::Pass(Visitor& v) {
  for (size_t gi = 0; gi < groups_.size(); ++gi) {
    Group& g = groups_[gi];
    if (gi == 0) {
      for (int slot : g.members) {
        const size_t i = static_cast<size_t>(slot);
        if (!proxies_[i].object || proxies_[i].group != 0 || v.Seen(i)) continue;
        v.Root(i);
      }
      continue;
    }
    // A group with nothing registered (a pooled piece not shown now) costs nothing; one
    // that gains a member is marked invalid and looked at afresh.
    if (g.members.empty() || !g.parentRef) continue;
    if (!g.valid || g.parent->DescendantPoseVersion() != g.version) Revalidate(gi);
    if (g.empty) continue;
    const Mat4& m = g.parent->LocalToWorld();
    if (!v.Near(g, TransformBounds(m, g.localBox))) continue;
    for (int slot : g.members) {
      const size_t i = static_cast<size_t>(slot);
      const Proxy& p = proxies_[i];
      // One that just left the group has its box in its new parent's space: it is
      // looked at below, where it is now.
      if (!p.object || p.moving || v.Seen(i)) continue;
      v.Visit(i, TransformBounds(m, p.parentSpace));
    }
  }
  // Re-parented colliders are looked at where they are now, once, and regrouped.
  for (int slot : moved_) {
    const size_t i = static_cast<size_t>(slot);
    if (!proxies_[i].object || v.Seen(i)) continue;
    v.Visit(i, WorldBox(i));
  }
  ApplyMoves();
}

}  // namespace engine
