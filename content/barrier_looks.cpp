// The barrier kinds the route builder has a look for.
#include "content/barrier_looks.h"

namespace content {

bool HasBarrierLook(const std::string& kind) {
  for (std::string_view name : kBarrierLookNames)
    if (kind == name) return true;
  return false;
}

std::vector<std::string> BarrierLookNames() { return {std::begin(kBarrierLookNames), std::end(kBarrierLookNames)}; }

}  // namespace content
