// Bounds and rectangle helpers.
#include "engine/render/geometry.h"

namespace engine {

// Overlaps two rectangles from the larger lower edges and smaller upper edges; rectangles that
// merely touch give zero size.
Rect Rect::Intersect(const Rect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
