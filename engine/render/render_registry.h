// The world's live renderers, cameras, lights and billboard sources. Components join
// when they become active and enabled and leave when they stop, so the frame builder
// never walks the whole scene.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/world_system.h"

namespace engine {

class World;
class MeshRenderer;
class Camera;
class Light;
class BillboardSource;

// A component's place in a registry list. Copies start unplaced: a copied
// component joins on its own when it is enabled.
struct RegistrySlot {
  static constexpr size_t kNone = static_cast<size_t>(-1);
  size_t index = kNone;
  RegistrySlot() = default;
  RegistrySlot(const RegistrySlot&) {}
  RegistrySlot& operator=(const RegistrySlot&) { return *this; }
};

template <typename T>
class RegistryList {
 public:
  void Add(T* item, RegistrySlot& slot) {
    if (slot.index != RegistrySlot::kNone) return;
    slot.index = items_.size();
    items_.push_back(item);
    slots_.push_back(&slot);
  }
  void Remove(RegistrySlot& slot) {
    if (slot.index == RegistrySlot::kNone || slot.index >= items_.size()) return;
    size_t i = slot.index;
    items_[i] = items_.back();
    slots_[i] = slots_.back();
    slots_[i]->index = i;
    items_.pop_back();
    slots_.pop_back();
    slot.index = RegistrySlot::kNone;
  }
  const std::vector<T*>& Items() const { return items_; }
  void Reserve(size_t count) {
    items_.reserve(count);
    slots_.reserve(count);
  }

 private:
  std::vector<T*> items_;
  std::vector<RegistrySlot*> slots_;
};

class RenderRegistry : public WorldSystem {
 public:
  static RenderRegistry& Of(World& world);
  // Room for what a streamed route shows at once (a chain of long, dressed segments and
  // the pages over them), so the first showing of a busy segment in play allocates nothing.
  static constexpr size_t kRendererRoom = 12288;
  RenderRegistry() { renderers.Reserve(kRendererRoom); }

  RegistryList<MeshRenderer> renderers;
  RegistryList<Camera> cameras;
  RegistryList<Light> lights;
  RegistryList<BillboardSource> billboards;
};

}  // namespace engine
