// Behaviours: components with per-frame callbacks, contact reports and timed calls.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/method.h"
#include "engine/core/name_contracts.h"

namespace engine {

struct Collision;  // engine/physics
class Collider;    // engine/physics

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o) {}
  ~Behaviour() override = default;

  // Runs once, after creation and after the creator has set fields, before the first update.
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  // Timed calls by method name, on scaled game time. They stop while the time
  // scale is 0 and never fire once this behaviour is destroyed.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;
  bool IsInvoking() const;

  // By-name dispatch; BehaviourT fills it from the class's method table.
  virtual bool CallMethod(MethodId, const MethodArg&) { return false; }
  bool CallMethod(std::string_view name, const MethodArg& arg = {}) {
    return CallMethod(InternMethodName(name), arg);
  }
  // Whether the class's method table has the method (what a by-name call would find).
  virtual bool HasMethod(MethodId) const { return false; }
  bool HasMethod(std::string_view name) const { return HasMethod(InternMethodName(name)); }
  // The by-name uses the class declares (DeclareNames), checked against a built scene.
  virtual void CheckNames(NameChecker&, const std::string& /*who*/) const {}
  virtual bool DeclaresNames() const { return false; }
  virtual bool DeclaresInvoke(MethodId) const { return false; }
  // The class's own declarations; null when it declares none.
  virtual const NameUseList* DeclaredUses() const { return nullptr; }
  bool Started() const { return started_; }

 protected:
  void OnEffectiveChanged(bool effective) override;

 private:
  friend class World;
  // A name that can never run is reported when it is scheduled, not when it is due.
  bool CheckSchedulable(MethodId method) const;
  bool started_ = false;
  bool startQueued_ = false;
  uint32_t invokeEpoch_ = 0;
  size_t updateSlot_ = static_cast<size_t>(-1);
};

// Gives a behaviour its Clone, its by-name method table and its reference list. A
// class lists its callable methods in a static RegisterMethods(MethodTable<Derived>&),
// what it calls or finds by name in a static DeclareNames(NameUses<Derived>&)
// (name_contracts.h), and the fields that point at scene objects or components in a
// static RegisterReferences(ReferenceList<Derived>&), so copies from a template point
// into their own tree.
template <typename Derived, typename Base = Behaviour>
class BehaviourT : public Base {
 public:
  using Base::Base;
  // The class's method table (and the names in it) is made with its first object, as
  // the scene is built, not with the first message in a frame of play.
  BehaviourT() { (void)Table(); }
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  void VisitReferences(ReferenceVisitor& v) override {
    ReferencesOf<Derived>().Visit(static_cast<Derived&>(*this), v);
    Base::VisitReferences(v);
  }
  size_t ObjectSize() const override { return sizeof(Derived); }
  bool CallMethod(MethodId id, const MethodArg& arg) override {
    if (Table().Call(static_cast<Derived&>(*this), id, arg)) return true;
    return Base::CallMethod(id, arg);
  }
  using Behaviour::CallMethod;
  bool HasMethod(MethodId id) const override { return Table().Has(id) || Base::HasMethod(id); }
  using Behaviour::HasMethod;
  void CheckNames(NameChecker& check, const std::string& who) const override {
    Base::CheckNames(check, who);
    Declared().Check(*this, check, who);
  }
  bool DeclaresNames() const override {
    if constexpr (requires(NameUses<Derived>& n) { Derived::DeclareNames(n); }) return true;
    return Base::DeclaresNames();
  }
  bool DeclaresInvoke(MethodId id) const override {
    return Declared().DeclaresInvoke(id) || Base::DeclaresInvoke(id);
  }
  const NameUseList* DeclaredUses() const override {
    if constexpr (requires(NameUses<Derived>& n) { Derived::DeclareNames(n); }) return &Declared();
    return Base::DeclaredUses();
  }

  static const MethodTable<Derived>& Table() {
    static const MethodTable<Derived> table = [] {
      MethodTable<Derived> t;
      if constexpr (requires(MethodTable<Derived>& mt) { Derived::RegisterMethods(mt); })
        Derived::RegisterMethods(t);
      return t;
    }();
    return table;
  }

  static const NameUseList& Declared() {
    static const NameUseList list = [] {
      NameUseList l;
      if constexpr (requires(NameUses<Derived>& n) { Derived::DeclareNames(n); }) {
        NameUses<Derived> uses(l);
        Derived::DeclareNames(uses);
      }
      return l;
    }();
    return list;
  }
};

}  // namespace engine
