// Identity for render data (meshes, textures, materials): a
// process-unique id and a version bumped on every change, so the back end can
// re-upload only what changed and drop copies whose owner is gone.
#pragma once

#include <cstdint>

namespace engine {

class RenderResource {
 public:
  RenderResource() : id_(NextId()) {}
  RenderResource(const RenderResource&) : id_(NextId()) {}
  RenderResource& operator=(const RenderResource&) {
    MarkChanged();
    return *this;
  }
  virtual ~RenderResource() = default;

  uint32_t ResourceId() const { return id_; }
  uint32_t Version() const { return version_; }
  void MarkChanged() { ++version_; }

 private:
  static uint32_t NextId();
  uint32_t id_;
  uint32_t version_ = 1;
};

}  // namespace engine
