// Object identity and non-owning handles that go null when their object is destroyed.
//
// The scene owns every object; other code keeps a Ref<T>, which checks a
// process-wide generation table, so a destroyed object can never be reached
// through a stale pointer.
#pragma once

#include <cstdint>

namespace engine {

struct HandleId {
  uint32_t slot = 0;
  uint32_t gen = 0;
  bool operator==(const HandleId&) const = default;
};

class ObjectRegistry {
 public:
  static HandleId Acquire();
  static void Invalidate(HandleId id);  // object destroyed: handles go null
  static void Release(HandleId id);     // memory freed: the slot may be reused
  static bool IsLive(HandleId id);
};

// Base of everything the scene owns. Copying an Object gives it a new identity.
class Object {
 public:
  Object() : id_(ObjectRegistry::Acquire()) {}
  Object(const Object&) : id_(ObjectRegistry::Acquire()) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  HandleId Id() const { return id_; }
  bool IsAlive() const { return alive_; }

 protected:
  void MarkDestroyed();

 private:
  HandleId id_;
  bool alive_ = true;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) : ptr_(p), id_(p ? p->Id() : HandleId{}) {}  // NOLINT: implicit by design
  T* Get() const { return ptr_ && ObjectRegistry::IsLive(id_) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { ptr_ = nullptr; id_ = {}; }

 private:
  T* ptr_ = nullptr;
  HandleId id_;
};

}  // namespace engine
