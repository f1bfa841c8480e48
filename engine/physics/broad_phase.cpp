// Collider groups by parent object, their cached boxes, and regrouping.
#include "engine/physics/broad_phase.h"

#include <algorithm>

#include "engine/physics/collider.h"

namespace engine {

void BroadPhase::Add(int slot, GameObject* object, Vec3 center, Vec3 size) {
  if (groups_.empty()) groups_.emplace_back();  // group 0: colliders on root objects
  // Slots are handed out in order, so a new one is always the next.
  Proxy& p = proxies_.emplace_back();
  p.object = object;
  p.center = center;
  p.size = size;
  p.parent = object->Parent();
  p.group = GroupFor(p.parent);
  Group& g = groups_[static_cast<size_t>(p.group)];
  g.members.push_back(slot);
  g.valid = false;
  anyReparented_ = true;
}

void BroadPhase::Remove(int slot) {
  Proxy& p = proxies_[static_cast<size_t>(slot)];
  groups_[static_cast<size_t>(p.group)].valid = false;
  p.object = nullptr;
}

void BroadPhase::ShapeChanged(int slot, Vec3 center, Vec3 size) {
  Proxy& p = proxies_[static_cast<size_t>(slot)];
  p.center = center;
  p.size = size;
  p.cacheValid = false;
  groups_[static_cast<size_t>(p.group)].valid = false;
}

void BroadPhase::Compact() {
  size_t w = 0;
  for (size_t r = 0; r < proxies_.size(); ++r) {
    if (!proxies_[r].object) continue;
    if (w != r) proxies_[w] = proxies_[r];
    ++w;
  }
  proxies_.resize(w);
  RebuildGroups();
}

int BroadPhase::GroupFor(GameObject* parent) {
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

void BroadPhase::Reserve(size_t slots) {
  proxies_.reserve(slots);
  moved_.reserve(slots);
  // Pieces taken off their parents (a coin flying to a magnet) join the top group.
  if (groups_.empty()) groups_.emplace_back();
  groups_[0].members.reserve(slots);
}

void BroadPhase::PrepareGroup(GameObject* parent, size_t members) {
  if (groups_.empty()) groups_.emplace_back();
  Group& g = groups_[static_cast<size_t>(GroupFor(parent))];
  // Dropped members stay until the next Compact: twice the room covers a step's churn.
  g.members.reserve(2 * members);
  groupRemap_.reserve(groups_.capacity());
}

void BroadPhase::RebuildGroups() {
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
  // Only the dropped groups leave the parent map and the moved ones are renumbered in
  // place: rebuilding the map would allocate every node again.
  if (w != groups_.size()) {
    for (auto it = groupOf_.begin(); it != groupOf_.end();) {
      const int to = remap[static_cast<size_t>(it->second)];
      if (to == 0) {
        it = groupOf_.erase(it);
      } else {
        it->second = to;
        ++it;
      }
    }
  }
  groups_.resize(w);
  for (auto& g : groups_) {
    g.members.clear();
    g.valid = false;
  }
  for (size_t i = 0; i < proxies_.size(); ++i) {
    Proxy& p = proxies_[i];
    p.group = remap[static_cast<size_t>(p.group)];
    if (p.group == 0 && p.object->Parent()) p.group = GroupFor(p.object->Parent());
    groups_[static_cast<size_t>(p.group)].members.push_back(static_cast<int>(i));
  }
}

bool BroadPhase::UpdatePose(size_t slot) {
  Proxy& p = proxies_[slot];
  const GameObject* o = p.object;
  GameObject* parent = o->Parent();
  if (parent != p.parent) {
    p.reparented = true;
    anyReparented_ = true;
  }
  const Vec3 lp = o->LocalPosition();
  const Quat lr = o->LocalRotation();
  const Vec3 ls = o->LocalScale();
  if (!p.cacheValid || parent != p.parent || !(lp == p.localPosition) || !(lr == p.localRotation) ||
      !(ls == p.localScale)) {
    p.parentSpace = TransformBox(Mat4::TRS(lp, lr, ls), p.center, p.size);
    p.localPosition = lp;
    p.localRotation = lr;
    p.localScale = ls;
    p.cacheValid = true;
  }
  const bool same = parent == p.parent;
  p.parent = parent;
  return same;
}

Bounds BroadPhase::WorldBox(size_t slot) const {
  const Proxy& p = proxies_[slot];
  return BoxWorldBounds(*p.object, p.center, p.size);
}

void BroadPhase::Revalidate(size_t gi) {
  Group& g = groups_[gi];
  g.empty = true;
  for (int i : g.members) {
    Proxy& p = proxies_[static_cast<size_t>(i)];
    if (!p.object || p.moving) continue;
    if (!UpdatePose(static_cast<size_t>(i)) || p.parent != g.parent) {
      Regroup(i);
      continue;
    }
    g.localBox = g.empty ? p.parentSpace : g.localBox.Union(p.parentSpace);
    g.empty = false;
  }
  g.version = g.parent->DescendantPoseVersion();
  g.valid = true;
}

void BroadPhase::ApplyMoves() {
  for (int i : moved_) {
    Proxy& p = proxies_[static_cast<size_t>(i)];
    p.moving = false;
    if (!p.object) continue;
    const int to = GroupFor(p.object->Parent());
    if (to == p.group) continue;
    // Out of the old group's list, so no group ever lists a collider twice.
    std::vector<int>& from = groups_[static_cast<size_t>(p.group)].members;
    if (auto it = std::find(from.begin(), from.end(), i); it != from.end()) from.erase(it);
    groups_[static_cast<size_t>(p.group)].valid = false;
    p.group = to;
    groups_[static_cast<size_t>(to)].members.push_back(i);
    groups_[static_cast<size_t>(to)].valid = false;
  }
  moved_.clear();
}

void BroadPhase::Teleported(GameObject& root) {
  for (size_t g = 1; g < groups_.size(); ++g)
    if (groups_[g].parentRef && groups_[g].parent->IsChildOf(&root)) groups_[g].hasPrev = false;
}

bool BroadPhase::TakeReparented(size_t slot) {
  const bool was = proxies_[slot].reparented;
  proxies_[slot].reparented = false;
  return was;
}

bool BroadPhase::TakeAnyReparented() {
  const bool was = anyReparented_;
  anyReparented_ = false;
  return was;
}

}  // namespace engine
