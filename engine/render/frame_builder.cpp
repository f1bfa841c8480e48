// Culling, sorting and batching for every camera.
#include "engine/render/frame_builder.h"

#include <algorithm>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/frustum.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"

namespace engine {

// Turns a world's cameras, renderers, first light and billboards into flat lists to draw in order.
// Build stores the frame-wide settings first, because BuildPass reads fog, bend and sky back from
// the frame. Each pass culls, sorts and appends to arrays shared by the whole frame, keeping only
// its start indices and counts. BentBounds widens boxes before the culling test, so that geometry
// bent into view is not dropped.
Bounds BentBounds(const Bounds& b, const WorldBend& bend, Vec3 cam, Vec3 forward, Vec3 right) {
  if (b.IsEmpty() || bend.IsFlat()) return b;
  float dMin = 1e30f, dMax = -1e30f;
  // The low three bits of i pick max or min per axis: 5 is binary 101, so max x, min y, max z.
  for (int i = 0; i < 8; ++i) {
    Vec3 c{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z};
    float d = Dot(c - cam, forward);
    dMin = std::min(dMin, d);
    dMax = std::max(dMax, d);
  }
  Vec2 o0 = bend.Offset(dMin), o1 = bend.Offset(dMax);
  Vec3 w0 = right * o0.x + Vec3{0, o0.y, 0};
  Vec3 w1 = right * o1.x + Vec3{0, o1.y, 0};
  Bounds out = b;
  // Zero is among the candidates, so the box can only grow. Offsets of -1 and -4 in y lower min.y
  // by 4 and leave max.y as it was.
  out.min = b.min + Min(Min(w0, w1), Vec3::Zero());
  out.max = b.max + Max(Max(w0, w1), Vec3::Zero());
  return out;
}

void FrameBuilder::Build(World& world, int width, int height, RenderFrame& frame) {
  frame.Clear();
  frame.width = width;
  frame.height = height;
  RenderSettings& settings = RenderSettings::Of(world);
  RenderRegistry& reg = RenderRegistry::Of(world);
  frame.ambient = settings.ambient;
  frame.fog = settings.fog;
  frame.bend = settings.bend;
  frame.sky = settings.skybox.get();
  frame.towardLight = Vec3{0, 1, 0};
  frame.lightColor = Color::Black();
  // The first registered light is the one used; with none, the light colour stays black.
  if (!reg.lights.Items().empty()) {
    const Light* l = reg.lights.Items().front();
    frame.towardLight = -l->Direction();
    frame.lightColor = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1};
  }

  cameras_.assign(reg.cameras.Items().begin(), reg.cameras.Items().end());
  // Depth, then identity: a total order, so a plain sort (which, unlike a stable
  // one, needs no scratch memory) gives the same order every frame.
  std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->Id().slot < b->Id().slot;
  });
  for (const Camera* cam : cameras_) BuildPass(*cam, frame, width, height);
}

void FrameBuilder::BuildPass(const Camera& cam, RenderFrame& frame, int width, int height) {
  World& world = cam.GetWorld();
  RenderRegistry& reg = RenderRegistry::Of(world);
  CameraPass pass;
  pass.target = cam.targetTexture.get();
  pass.targetWidth = pass.target ? pass.target->Width() : width;
  pass.targetHeight = pass.target ? pass.target->Height() : height;
  pass.pixelRect = cam.PixelRect(pass.targetWidth, pass.targetHeight);
  // An empty viewport adds no pass, and leaving here keeps the aspect below from dividing by zero.
  if (pass.pixelRect.width <= 0 || pass.pixelRect.height <= 0) return;
  pass.view = cam.ViewMatrix();
  pass.projection = cam.ProjectionMatrix(pass.pixelRect.width / pass.pixelRect.height);
  pass.position = cam.gameObject()->Position();
  Quat rot = cam.gameObject()->Rotation();
  pass.viewRight = rot.Rotate(Vec3::Right());
  pass.viewUp = rot.Rotate(Vec3::Up());
  Vec3 fwd = rot.Rotate(Vec3::Forward());
  Vec3 flat{fwd.x, 0, fwd.z};
  // The bend follows level distance, so only the horizontal part of the view direction counts. A
  // camera looking straight up or down has none to normalise, so world +z stands in.
  pass.bendForward = flat.SqrLength() > 1e-8f ? flat.Normalized() : Vec3::Forward();
  // A quarter turn about y: forward (0, 0, 1) gives right (1, 0, 0).
  pass.bendRight = Vec3{pass.bendForward.z, 0, -pass.bendForward.x};
  pass.bend = cam.worldBend && !frame.bend.IsFlat();
  pass.fog = cam.fog && frame.fog.enabled;
  pass.clear = cam.clearFlags;
  pass.clearColor = cam.backgroundColor;
  pass.drawSky = cam.clearFlags == ClearFlags::Sky && frame.sky != nullptr;
  pass.overUi = cam.drawOverUi && !pass.target;

  const Frustum frustum = Frustum::FromViewProjection(pass.projection * pass.view);
  opaque_.clear();
  blended_.clear();
  const LayerMask mask = cam.cullingMask;
  for (const MeshRenderer* r : reg.renderers.Items()) {
    if (!r->mesh || !r->material || r->mesh->Indices().empty()) continue;
    const GameObject* g = r->gameObject();
    // Masking with 31 keeps the shift below 32, as a larger one would be undefined.
    if (!(mask & (1u << (static_cast<unsigned>(g->Layer()) & 31u)))) continue;
    ++frame.renderersConsidered;
    const Bounds& wb = r->WorldBounds();
    Bounds test = pass.bend ? BentBounds(wb, frame.bend, pass.position, pass.bendForward, pass.bendRight) : wb;
    if (!frustum.Intersects(test)) {
      ++frame.renderersCulled;
      continue;
    }
    const Material* m = r->material.get();
    // Squared distance is enough for ordering and saves a root; it runs to the centre of the
    // unbent box.
    Item it{m->RenderQueue(), m->ResourceId(), r->mesh->ResourceId(),
            (wb.Center() - pass.position).SqrLength(), r};
    (m->IsTransparent() ? blended_ : opaque_).push_back(it);
  }
  // Material and mesh come before distance so that equal ones end up adjacent and can share a
  // batch; near to far is only the last key.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.distance < b.distance;
  });
  // Blending depends on what is already drawn, so far items go first within a queue. Material and
  // mesh only break ties, so equal items merge just when they happen to be neighbours.
  std::sort(blended_.begin(), blended_.end(), [](const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.distance != b.distance) return a.distance > b.distance;
    if (a.material != b.material) return a.material < b.material;
    return a.mesh < b.mesh;
  });

  pass.firstBatch = static_cast<uint32_t>(frame.batches.size());
  auto emit = [&](const std::vector<Item>& items) {
    for (const Item& it : items) {
      const MeshRenderer* r = it.renderer;
      // The size check stops a batch from joining the previous camera's last one. Items A A B A
      // give three batches, of 2, 1 and 1 instances.
      bool joins = frame.batches.size() > pass.firstBatch && frame.batches.back().mesh == r->mesh.get() &&
                   frame.batches.back().material == r->material.get();
      if (!joins) {
        DrawBatch b;
        b.mesh = r->mesh.get();
        b.material = r->material.get();
        b.firstInstance = static_cast<uint32_t>(frame.instances.size());
        frame.batches.push_back(b);
      }
      InstanceData inst;
      std::memcpy(inst.model, r->gameObject()->LocalToWorld().m, sizeof(inst.model));
      inst.color = r->color;
      frame.instances.push_back(inst);
      ++frame.batches.back().instanceCount;
    }
  };
  emit(opaque_);
  // Must be read between the two emits: blended batches follow the opaque ones, and this count
  // marks the split.
  pass.opaqueBatchCount = static_cast<uint32_t>(frame.batches.size()) - pass.firstBatch;
  emit(blended_);
  pass.batchCount = static_cast<uint32_t>(frame.batches.size()) - pass.firstBatch;

  pass.firstBillboardBatch = static_cast<uint32_t>(frame.billboardBatches.size());
  for (const BillboardSource* s : reg.billboards.Items()) {
    const Material* m = s->BillboardMaterial();
    if (!m) continue;
    if (!(mask & (1u << (static_cast<unsigned>(s->BillboardLayer()) & 31u)))) continue;
    uint32_t first = static_cast<uint32_t>(frame.billboards.size());
    s->AppendBillboards(frame.billboards);
    uint32_t count = static_cast<uint32_t>(frame.billboards.size()) - first;
    if (count == 0) continue;
    // Sources in a row with one material share a draw if their billboards follow on without a gap:
    // a batch with first 10 and count 5 accepts a source starting at 15.
    if (frame.billboardBatches.size() > pass.firstBillboardBatch && frame.billboardBatches.back().material == m &&
        frame.billboardBatches.back().first + frame.billboardBatches.back().count == first) {
      frame.billboardBatches.back().count += count;
    } else {
      frame.billboardBatches.push_back({m, first, count});
    }
  }
  pass.billboardBatchCount = static_cast<uint32_t>(frame.billboardBatches.size()) - pass.firstBillboardBatch;
  frame.passes.push_back(pass);
}

}  // namespace engine
