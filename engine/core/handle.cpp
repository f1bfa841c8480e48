// The generation table behind Ref<T>. Main thread only, like the rest of the scene.
#include "engine/core/handle.h"

#include <vector>

namespace engine {

namespace {
struct Table {
  std::vector<uint32_t> gens{0};  // slot 0 is never used, so a default HandleId is dead
  std::vector<uint8_t> live{0};
  std::vector<uint32_t> freeSlots;
};
Table& T() {
  static Table t;
  return t;
}
}  // namespace

HandleId ObjectRegistry::Acquire() {
  Table& t = T();
  uint32_t slot;
  if (!t.freeSlots.empty()) {
    slot = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(t.gens.size());
    t.gens.push_back(1);
    t.live.push_back(0);
  }
  t.live[slot] = 1;
  return {slot, t.gens[slot]};
}

void ObjectRegistry::Invalidate(HandleId id) {
  Table& t = T();
  if (id.slot == 0 || id.slot >= t.gens.size() || t.gens[id.slot] != id.gen) return;
  t.live[id.slot] = 0;
}

void ObjectRegistry::Release(HandleId id) {
  Table& t = T();
  if (id.slot == 0 || id.slot >= t.gens.size() || t.gens[id.slot] != id.gen) return;
  t.live[id.slot] = 0;
  ++t.gens[id.slot];
  t.freeSlots.push_back(id.slot);
}

bool ObjectRegistry::IsLive(HandleId id) {
  const Table& t = T();
  return id.slot != 0 && id.slot < t.gens.size() && t.gens[id.slot] == id.gen && t.live[id.slot];
}

Object::~Object() { ObjectRegistry::Release(id_); }

void Object::MarkDestroyed() {
  if (!alive_) return;
  alive_ = false;
  ObjectRegistry::Invalidate(id_);
}

}  // namespace engine
