// Scene objects: name, activity, layer, transform, ordered children and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class World;
class Behaviour;
struct MethodArgT;

class GameObject final : public Object {
 public:
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  World& GetWorld() const { return *world_; }

  // Activity. Hiding a parent hides the subtree.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // A template (or part of one) lives outside the scene: no callbacks, no physics.
  bool IsTemplate() const { return isTemplate_; }

  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  std::string Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  // Hierarchy. worldPositionStays keeps the world pose when reparenting.
  GameObject* Parent() const { return parent_; }
  void SetParent(GameObject* parent, bool worldPositionStays = false);
  const std::vector<GameObject*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  // Room for this many children, so parenting more under it later allocates nothing.
  void ReserveChildren(size_t count) { children_.reserve(count); }
  GameObject* Child(int i) const { return children_.at(static_cast<size_t>(i)); }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  // First descendant with the name, depth first; the object itself is not tested.
  GameObject* FindChild(std::string_view name) const;
  // A path of direct child names separated by '/', e.g. "Body/Head".
  GameObject* FindPath(std::string_view path) const;
  bool IsChildOf(const GameObject* ancestor) const;
  GameObject* Root();

  // Transform, local to the parent.
  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat r);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
  void SetLocalScale(Vec3 s);
  // World space.
  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 LossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat r);
  void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 p) const { return LocalToWorld().MultiplyPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return WorldToLocal().MultiplyPoint(p); }
  // Bumped whenever this object's world pose may have changed.
  uint64_t PoseVersion() const;
  // Bumped whenever anything below this object is moved locally, re-parented or
  // reordered among its siblings (its own moves do not count), so a cache of its
  // subtree in its own space can tell it is still good without visiting the subtree.
  uint64_t DescendantPoseVersion() const { return descendantPoseVersion_; }

  // Components.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  // The first live component of type T (or derived from it). Answers are kept per
  // object until a component is added or removed, so asking every frame costs a short
  // scan of a few keys rather than a dynamic_cast per component.
  template <typename T>
  T* GetComponent() const {
    const void* key = ComponentTypeKey<T>();
    for (uint8_t i = 0; i < lookupCount_; ++i)
      if (lookups_[i].key == key) return static_cast<T*>(lookups_[i].found);
    T* found = FindComponent<T>();
    RememberLookup(key, const_cast<std::remove_const_t<T>*>(found));
    return found;
  }
  // Bumped whenever a component is added to this object or one of its components is
  // destroyed, so a cache of its components can tell it is still good.
  uint32_t ComponentsVersion() const { return componentsVersion_; }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (auto* ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Calls a method by name, with one argument, on every behaviour of this object.
  // Returns whether any behaviour had the method.
  bool SendMessage(std::string_view method);
  template <typename A>
  bool SendMessage(std::string_view method, A&& arg);

 private:
  // Appends a child, keeping room for a few: pooled pieces take a visiting child
  // (a sparkle on a coin) during play, and that must not allocate.
  static void AddTo(std::vector<GameObject*>& list, GameObject* child) {
    if (list.size() == list.capacity()) list.reserve(list.size() < 4 ? 4 : list.size() * 2);
    list.push_back(child);
  }
  friend class World;
  friend class Component;
  GameObject(World* world, std::string name, bool isTemplate);
  void AttachComponent(std::unique_ptr<Component> c);
  // One address per component type keys the lookups (no type_info compared).
  template <typename T>
  static const void* ComponentTypeKey() {
    static const char key = 0;
    return &key;
  }
  template <typename T>
  T* FindComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  void RememberLookup(const void* key, void* found) const;
  // The set of components changed: forget the kept lookups.
  void ComponentsChanged() {
    ++componentsVersion_;
    lookupCount_ = 0;
  }
  void RefreshActivityTree(bool parentActive);
  void MarkPoseDirty();
  void LocalPoseChanged();
  bool SendMessageImpl(std::string_view method, const MethodArgT& arg);

  World* world_;
  std::string name_;
  std::string tag_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool destroyed_ = false;
  bool keepAlive_ = false;
  size_t storeIndex_ = 0;
  // Recent GetComponent answers, misses included; a fixed few so lookups never allocate.
  struct Lookup {
    const void* key;
    void* found;
  };
  static constexpr uint8_t kLookups = 4;
  mutable Lookup lookups_[kLookups] = {};
  mutable uint8_t lookupCount_ = 0;
  mutable uint8_t lookupNext_ = 0;
  uint32_t componentsVersion_ = 0;

  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();
  mutable Mat4 localToWorld_;
  mutable bool poseDirty_ = true;
  mutable uint64_t poseVersion_ = 1;
  uint64_t descendantPoseVersion_ = 1;
};

}  // namespace engine

#include "engine/core/method.h"

namespace engine {
template <typename A>
bool GameObject::SendMessage(std::string_view method, A&& arg) {
  return SendMessageImpl(method, MethodArgT(std::forward<A>(arg)));
}
}  // namespace engine
