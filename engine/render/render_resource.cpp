// Resource ids: one counter for the process, main thread only.
#include "engine/render/render_resource.h"

namespace engine {

uint32_t RenderResource::NextId() {
  static uint32_t next = 0;
  return ++next;
}

}  // namespace engine
