// Components: the parts attached to a scene object, with their life-cycle callbacks.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/handle.h"
#include "engine/core/references.h"

namespace engine {

class GameObject;
class World;
class Component;

// Maps originals to their copies while a tree is copied from a template, so a
// copied component can point at the copy of a sibling object instead of the template's.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }
  template <typename T>
  T* Remap(T* p) const {
    if (!p) return nullptr;
    auto it = map_.find(p);
    return it == map_.end() ? p : static_cast<T*>(it->second);
  }
  template <typename T>
  Ref<T> Remap(const Ref<T>& r) const {
    return Ref<T>(Remap(r.Get()));
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject* gameObject() const { return owner_; }
  World& GetWorld() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, in the live scene.
  bool IsActiveAndEnabled() const { return effective_; }
  // Destroyed (its memory stays with its object until that goes).
  bool IsDestroyed() const { return destroyed_; }

  virtual std::unique_ptr<Component> Clone() const = 0;
  // Every reference the component holds: the RegisterReferences list of its class and
  // of each base (ComponentT and BehaviourT fill it in).
  virtual void VisitReferences(ReferenceVisitor&) {}
  // Called on each copy once the whole tree is copied: points every listed reference
  // into the template's tree at its copy.
  void RemapReferences(const CloneMap& map);
  // The size of the most derived object, so a check can look through all of its
  // fields for pointers that no list names.
  virtual size_t ObjectSize() const { return sizeof(Component); }

  // Life cycle. Awake runs once, when the object is first active in the live scene
  // (for a copy: inside the copy, right after copying). OnEnable / OnDisable run on
  // every change of IsActiveAndEnabled. OnDestroy runs once when destroyed.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  // Behaviours hook these to join the world's update lists.
  virtual void OnEffectiveChanged(bool /*effective*/) {}

 private:
  friend class GameObject;
  friend class World;
  void RefreshActivation();

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool effective_ = false;
  bool destroyed_ = false;
};

// Gives a component type its Clone and its reference list: struct Mesh : ComponentT<Mesh> { ... };
// A class that points at other objects lists those fields in a static
// RegisterReferences(ReferenceList<Derived>&).
template <typename Derived, typename Base = Component>
class ComponentT : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  void VisitReferences(ReferenceVisitor& v) override {
    ReferencesOf<Derived>().Visit(static_cast<Derived&>(*this), v);
    Base::VisitReferences(v);
  }
  size_t ObjectSize() const override { return sizeof(Derived); }
};

}  // namespace engine
