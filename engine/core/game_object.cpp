// Scene object hierarchy, activity propagation and the cached transform.
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// Keeps a tree of objects whose activity and world pose both derive from the parent. Activity is
// pushed down: SetActive, SetParent and AttachComponent lead to component refreshes, and the walk
// stops where nothing changed. Pose is pulled: setters mark the subtree dirty and bump a version
// on every ancestor, and LocalToWorld rebuilds a matrix when it is next asked for. Callbacks run
// in the middle of the activity walk and of SendMessage, so both watch for this object's own
// destruction.
GameObject::GameObject(World* world, std::string name, bool isTemplate)
    : world_(world), name_(std::move(name)), isTemplate_(isTemplate) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Templates and destroyed objects only record the flag; no callback runs for them.
  if (isTemplate_ || destroyed_) return;
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  RefreshActivityTree(parentActive);
}

void GameObject::RefreshActivityTree(bool parentActive) {
  bool now = !isTemplate_ && !destroyed_ && parentActive && activeSelf_;
  bool changed = now != activeInHierarchy_;
  activeInHierarchy_ = now;
  // Children depend on this object only through activeInHierarchy_, so an unchanged value means
  // nothing below can change either.
  if (!changed) return;
  // Components first, then children: a parent's OnEnable sees its own state settled.
  // Index loops: callbacks may add components or children.
  Ref<GameObject> self(this);
  for (size_t i = 0; i < components_.size(); ++i) {
    components_[i]->RefreshActivation();
    // The handle goes null if a callback destroyed this object, and then no more of its components
    // or children may be touched.
    if (!self) return;
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    // Passes the member rather than the local result, because a callback above may have switched
    // this object again in the meantime.
    children_[i]->RefreshActivityTree(activeInHierarchy_);
    if (!self) return;
  }
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // Must come before the refresh: a remembered miss for this type would otherwise hide the new
  // component from a GetComponent call in its own Awake.
  ComponentsChanged();
  if (!isTemplate_) raw->RefreshActivation();
}

void GameObject::RememberLookup(const void* key, void* found) const {
  if (lookupCount_ < kLookups) {
    lookups_[lookupCount_++] = {key, found};
    return;
  }
  // Full: replace in turn, so an object asked for many types keeps the recent ones.
  lookups_[lookupNext_] = {key, found};
  // With four slots the index runs 0, 1, 2, 3 and back to 0, so the oldest replacement goes first.
  lookupNext_ = static_cast<uint8_t>((lookupNext_ + 1) % kLookups);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  // Parenting under a descendant would close a loop, and every walk up parent_ would then run
  // forever.
  if (parent && parent->IsChildOf(this)) {
    Log::Error(LogLine("SetParent: ", parent->Name(), " is inside ", name_));
    return;
  }
  if (parent && parent->isTemplate_ != isTemplate_) {
    Log::Error(LogLine("SetParent: cannot mix template and scene objects (", name_, ")"));
    return;
  }
  Vec3 wp;
  Quat wr;
  Vec3 ws;
  // The world pose is read while parent_ still names the old parent, since these getters go
  // through it.
  if (worldPositionStays) {
    wp = Position();
    wr = Rotation();
    ws = LossyScale();
  }
  auto& from = parent_ ? parent_->children_ : (isTemplate_ ? world_->templates_ : world_->roots_);
  from.erase(std::remove(from.begin(), from.end(), this), from.end());
  // The old ancestors lose a descendant, so they are bumped before parent_ changes;
  // LocalPoseChanged below reaches the new ones.
  for (GameObject* a = parent_; a; a = a->parent_) ++a->descendantPoseVersion_;
  parent_ = parent;
  auto& to = parent_ ? parent_->children_ : (isTemplate_ ? world_->templates_ : world_->roots_);
  AddTo(to, this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
    // Divides out the parent's scale per axis: world scale 6 under a parent scaled 2 becomes local
    // 3. A zero parent axis keeps the world value to avoid dividing by zero.
    localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                   ps.z != 0 ? ws.z / ps.z : ws.z};
  }
  // Needed even when the local pose is kept, as the same local values give another world pose
  // under a new parent.
  LocalPoseChanged();
  if (!isTemplate_) RefreshActivityTree(parent_ ? parent_->activeInHierarchy_ : true);
}

int GameObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : (isTemplate_ ? world_->templates_ : world_->roots_);
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : (isTemplate_ ? world_->templates_ : world_->roots_);
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // The index counts positions after removal: in A, B, C, moving A to 2 gives B, C, A, and 5 is
  // clamped to 2.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  // The order is part of what a cache of the subtree holds (the UI's draw order).
  for (GameObject* a = parent_; a; a = a->parent_) ++a->descendantPoseVersion_;
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (auto* c : children_) {
    if (c->name_ == name) return c;
    if (auto* found = c->FindChild(name)) return found;
  }
  return nullptr;
}

GameObject* GameObject::FindPath(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto* c : cur->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    cur = next;
    // "Body/Head" first matches "Body" and leaves "Head"; with no slash left the path becomes
    // empty and the loop ends.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this object and yields null, as does a part that matches no child.
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

// An object counts as a child of itself, because the walk starts at this.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (g == ancestor) return true;
  return false;
}

GameObject* GameObject::Root() {
  GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g;
}

void GameObject::MarkPoseDirty() {
  ++poseVersion_;
  if (poseDirty_) {
    // Children of a dirty object are dirty already, but their versions must move too.
    for (auto* c : children_)
      if (!c->poseDirty_) c->MarkPoseDirty();
    return;
  }
  poseDirty_ = true;
  for (auto* c : children_) c->MarkPoseDirty();
}

uint64_t GameObject::PoseVersion() const { return poseVersion_; }

void GameObject::LocalPoseChanged() {
  MarkPoseDirty();
  for (GameObject* a = parent_; a; a = a->parent_) ++a->descendantPoseVersion_;
}

void GameObject::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  LocalPoseChanged();
}
void GameObject::SetLocalRotation(Quat r) {
  localRotation_ = r;
  LocalPoseChanged();
}
void GameObject::SetLocalScale(Vec3 s) {
  localScale_ = s;
  LocalPoseChanged();
}

const Mat4& GameObject::LocalToWorld() const {
  if (poseDirty_) {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    // The recursion brings every ancestor's matrix up to date first.
    localToWorld_ = parent_ ? parent_->LocalToWorld() * local : local;
    poseDirty_ = false;
  }
  return localToWorld_;
}

Vec3 GameObject::Position() const {
  const Mat4& m = LocalToWorld();
  return {m.m[12], m.m[13], m.m[14]};
}

Quat GameObject::Rotation() const {
  // Composed through the parents on each call, not cached; normalizing keeps rounding errors from
  // building up along the chain.
  return parent_ ? (parent_->Rotation() * localRotation_).Normalized() : localRotation_;
}

Vec3 GameObject::LossyScale() const {
  return parent_ ? Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void GameObject::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? parent_->WorldToLocal().MultiplyPoint(p) : p);
}

void GameObject::SetRotation(Quat r) {
  // World rotation is parent times local, so the parent's conjugate on the left cancels it; this
  // relies on unit quaternions.
  SetLocalRotation(parent_ ? (parent_->Rotation().Conjugate() * r).Normalized() : r);
}

bool GameObject::SendMessage(std::string_view method) { return SendMessageImpl(method, MethodArgT{}); }

bool GameObject::SendMessageImpl(std::string_view method, const MethodArgT& arg) {
  if (!activeInHierarchy_) return false;
  MethodId id = InternMethodName(method);
  bool any = false;
  Ref<GameObject> self(this);
  for (size_t i = 0; i < components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(components_[i].get());
    if (!b || !b->IsAlive()) continue;
    // Uses |= so that every behaviour is called, even after one has already handled the method.
    any |= b->CallMethod(id, arg);
    if (!self) break;
  }
  return any;
}

}  // namespace engine
