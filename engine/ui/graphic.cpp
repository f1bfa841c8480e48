// UI vertex batching.
#include "engine/ui/graphic.h"

#include "engine/ui/ui_system.h"

namespace engine {

// Gathers UI polygons into one vertex and index list cut into batches, and builds the vertices
// that graphics feed it. SetClip only records the clip state; it takes effect when the next
// Polygon calls Batch, which either keeps the last batch or opens a new one. Showing or hiding a
// graphic marks its world's layout dirty.
void Graphic::OnEffectiveChanged(bool) { UiSystem::MarkLayoutDirty(GetWorld()); }

void UiMesher::SetClip(bool clip, Rect r) {
  clip_ = clip;
  clipRect_ = r;
}

void UiMesher::Batch(const Texture* texture) {
  if (!list_.batches.empty()) {
    UiBatch& b = list_.batches.back();
    // The rects matter only while clipping is on; two unclipped batches match whatever rects they
    // carry.
    const bool sameClip = b.clip == clip_ && (!clip_ || b.clipRect == clipRect_);
    if (sameClip && (!texture || b.texture == texture)) return;
    // A batch of text and plain colour so far can take on the image texture.
    if (sameClip && b.untextured) {
      // Text, image A, then text again thus share one batch, and a following image B opens the
      // second.
      b.texture = texture;
      b.untextured = false;
      return;
    }
  }
  UiBatch nb;
  nb.texture = texture;
  nb.untextured = texture == nullptr;
  // Only the last batch ever grows, so its indices stay one contiguous run from here.
  nb.firstIndex = static_cast<uint32_t>(list_.indices.size());
  nb.clip = clip_;
  nb.clipRect = clipRect_;
  list_.batches.push_back(nb);
}

void UiMesher::Polygon(const Texture* texture, const UiVertex* v, size_t n) {
  if (n < 3) return;
  Batch(texture);
  const uint32_t base = static_cast<uint32_t>(list_.vertices.size());
  for (size_t i = 0; i < n; ++i) list_.vertices.push_back(v[i]);
  // Four vertices give the triangles 0,1,2 and 0,2,3, which are the (4 - 2) * 3 = 6 indices
  // counted below.
  for (size_t i = 1; i + 1 < n; ++i) {
    list_.indices.push_back(base);
    list_.indices.push_back(base + static_cast<uint32_t>(i));
    list_.indices.push_back(base + static_cast<uint32_t>(i + 1));
  }
  list_.batches.back().indexCount += static_cast<uint32_t>((n - 2) * 3);
}

UiVertex Graphic::MakeVertex(const UiPaint& p, Vec2 local, Vec2 uv, uint32_t color, float radius, float mode) {
  Vec2 s = p.toScreen.Apply(local);
  Vec2 c = p.rect.Center();
  const float k = p.pixelsPerUnit;
  UiVertex v;
  v.x = s.x;
  v.y = s.y;
  v.u = uv.x;
  v.v = uv.y;
  v.color = color;
  // Offset from the rect's centre in pixels, the same unit as the half sizes and radius below.
  v.localX = (local.x - c.x) * k;
  v.localY = (local.y - c.y) * k;
  v.halfWidth = p.rect.width * 0.5f * k;
  v.halfHeight = p.rect.height * 0.5f * k;
  v.radius = radius * k;
  v.mode = mode;
  return v;
}

}  // namespace engine
