// The fields of a component that point at scene objects or other components, listed
// once per class. Copying a tree from a template walks these lists to point each copy
// at the copies of its own tree, and checks walk the same lists, so a field cannot be
// remapped without being checked or checked without being remapped.
//
//   static void RegisterReferences(engine::ReferenceList<PopSaveMe>& r) {
//     r.Add(&PopSaveMe::iconCooldown);
//     r.Add(&PopSaveMe::textKey);
//   }
#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

// Sees every reference a component holds, and may replace it.
class ReferenceVisitor {
 public:
  virtual ~ReferenceVisitor() = default;
  // Returns what the field should hold from now on (the same object to keep it).
  virtual Object* Visit(Object* target) = 0;

  template <typename U>
  void Slot(U*& p) {
    static_assert(std::is_base_of_v<Object, U>);
    p = static_cast<U*>(Visit(p));
  }
  template <typename U>
  void Slot(Ref<U>& r) {
    static_assert(std::is_base_of_v<Object, U>);
    U* before = r.Get();
    Object* after = Visit(before);
    if (after != before) r = Ref<U>(static_cast<U*>(after));
  }
  template <typename U>
  void Slot(std::vector<U>& list) {
    for (U& item : list) Slot(item);
  }
  // A value that holds references of its own (a method binding, a small record).
  template <typename U>
    requires requires(U& u, ReferenceVisitor& v) { u.VisitReferences(v); }
  void Slot(U& value) {
    value.VisitReferences(*this);
  }
};

template <typename T>
class ReferenceList {
 public:
  // A raw pointer, a Ref, a vector of either, or a value with VisitReferences.
  template <typename F>
  void Add(F T::*field) {
    visits_.push_back([field](T& t, ReferenceVisitor& v) { v.Slot(t.*field); });
  }
  // References that are not plain fields (inside a nested record, say).
  void AddCustom(std::function<void(T&, ReferenceVisitor&)> visit) { visits_.push_back(std::move(visit)); }

  void Visit(T& target, ReferenceVisitor& v) const {
    for (const auto& visit : visits_) visit(target, v);
  }
  size_t Size() const { return visits_.size(); }

 private:
  std::vector<std::function<void(T&, ReferenceVisitor&)>> visits_;
};

// The class's list, built once from its static RegisterReferences (empty without one).
template <typename T>
const ReferenceList<T>& ReferencesOf() {
  static const ReferenceList<T> list = [] {
    ReferenceList<T> l;
    if constexpr (requires(ReferenceList<T>& r) { T::RegisterReferences(r); }) T::RegisterReferences(l);
    return l;
  }();
  return list;
}

}  // namespace engine
