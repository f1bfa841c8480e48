// Building frames without a GPU: batching by mesh and material, layer masks,
// frustum culling (with the bend widening it), draw order, cameras and registries.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/render/billboard.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/sky.h"
#include "engine/samples/showcase.h"
#include "engine/ui/scene_renderer.h"

namespace {

using namespace engine;

// Builds a RenderFrame from a World on the CPU and checks the data that would be drawn. The
// fixture's helpers add cameras and renderers, and Build fills one frame, which tests may rebuild
// after changing the world. A frame holds flat lists: a camera pass covers a run of batches
// starting at firstBatch, and a batch counts its instances. The tests at the end check bounds
// widened by the bend, then build the showcase scene through SceneRenderer to limit its draw calls
// and to see its buffers reused.
class FrameBuilderTest : public ::testing::Test {
 protected:
  World world;
  FrameBuilder builder;
  RenderFrame frame;
  // A batch points at one mesh object, so renderers must share these two to be drawn together; a
  // second box of the same size would be another mesh.
  std::shared_ptr<Mesh> box = meshes::Box({1, 1, 1});
  std::shared_ptr<Mesh> ball = meshes::Sphere(0.5f);

  Camera* AddCamera(Vec3 pos = {0, 2, -10}, float depth = 0) {
    GameObject* g = world.CreateObject("Camera");
    g->SetLocalPosition(pos);
    auto* c = g->AddComponent<Camera>();
    c->depth = depth;
    // The bend test's box at z 120 lies within this distance, and the culling test's box at z 500
    // beyond it.
    c->farClip = 200;
    return c;
  }
  MeshRenderer* Add(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat, Vec3 pos, int layer = 0) {
    GameObject* g = world.CreateObject("R");
    g->SetLocalPosition(pos);
    g->SetLayer(layer);
    return g->AddComponent<MeshRenderer>(std::move(m), std::move(mat));
  }
  void Build() { builder.Build(world, 480, 800, frame); }
  uint32_t InstancesIn(const CameraPass& p) const {
    uint32_t n = 0;
    for (uint32_t i = 0; i < p.batchCount; ++i) n += frame.batches[p.firstBatch + i].instanceCount;
    return n;
  }
};

TEST_F(FrameBuilderTest, SameMeshAndMaterialDrawAsOneInstancedBatch) {
  AddCamera({0, 2, -40});
  auto red = MakeMaterial("Red", Color::Hex(0xFF0000));
  auto blue = MakeMaterial("Blue", Color::Hex(0x0000FF));
  // Three hundred renderers, interleaved, over three mesh/material pairs.
  for (int i = 0; i < 300; ++i) {
    // A grid ten wide: i = 123 gives x = 3 - 5 = -2 and z = 12 * 2 = 24. The kind changes with i %
    // 3, so two renderers made in a row never belong to the same batch.
    Vec3 p{static_cast<float>(i % 10) - 5, 0, static_cast<float>(i / 10) * 2};
    if (i % 3 == 0) Add(box, red, p);
    if (i % 3 == 1) Add(box, blue, p);
    if (i % 3 == 2) Add(ball, red, p);
  }
  Build();
  ASSERT_EQ(frame.passes.size(), 1u);
  EXPECT_EQ(frame.passes[0].batchCount, 3u);
  EXPECT_EQ(InstancesIn(frame.passes[0]), 300u);
  EXPECT_EQ(frame.instances.size(), 300u);
  for (uint32_t i = 0; i < frame.passes[0].batchCount; ++i) EXPECT_EQ(frame.batches[i].instanceCount, 100u);
}

TEST_F(FrameBuilderTest, InstanceCarriesPoseAndTint) {
  AddCamera();
  auto* r = Add(box, MakeMaterial("M", Color::White()), {1, 2, 3});
  r->color = Color{0.5f, 0.25f, 1, 1};
  Build();
  ASSERT_EQ(frame.instances.size(), 1u);
  // The matrix is stored column by column, so 12 to 14 hold the translation.
  EXPECT_FLOAT_EQ(frame.instances[0].model[12], 1);
  EXPECT_FLOAT_EQ(frame.instances[0].model[13], 2);
  EXPECT_FLOAT_EQ(frame.instances[0].model[14], 3);
  EXPECT_EQ(frame.instances[0].color, r->color);
}

TEST_F(FrameBuilderTest, CullsWhatTheCameraCannotSee) {
  AddCamera({0, 0, 0});
  auto m = MakeMaterial("M", Color::White());
  Add(box, m, {0, 0, 10});    // ahead
  Add(box, m, {0, 0, -10});   // behind
  Add(box, m, {80, 0, 10});   // far to the side
  Add(box, m, {0, 0, 500});   // past the far plane
  Build();
  EXPECT_EQ(InstancesIn(frame.passes[0]), 1u);
  EXPECT_EQ(frame.renderersConsidered, 4u);
  EXPECT_EQ(frame.renderersCulled, 3u);
}

TEST_F(FrameBuilderTest, TheBendBringsFarGeometryIntoView) {
  Camera* cam = AddCamera({0, 0, 0});
  // Half of 40 degrees reaches 120 * tan(20) = about 44 up at z 120, so the box at y 60 is hidden.
  // Bent down by 72 it lies at about -12, inside the view.
  cam->fieldOfView = 40;
  auto m = MakeMaterial("M", Color::White());
  // Above the view ahead: hidden on a flat world, bent down into view.
  Add(box, m, {0, 60, 120});
  Build();
  EXPECT_EQ(InstancesIn(frame.passes[0]), 0u);
  RenderSettings::Of(world).bend.verticalBend = 5;  // 5 * 120^2 / 1000 = 72 down
  Build();
  EXPECT_EQ(InstancesIn(frame.passes[0]), 1u);
  cam->worldBend = false;  // e.g. a preview camera
  Build();
  EXPECT_EQ(InstancesIn(frame.passes[0]), 0u);
}

TEST_F(FrameBuilderTest, LayerMaskPicksWhatEachCameraDraws) {
  const int preview = Layers::Define("FrontTestPreview");
  // The index becomes a shift count in the masks below, so a negative one has to stop the test
  // here.
  ASSERT_GE(preview, 0);
  Camera* main = AddCamera({0, 0, -10}, 0);
  main->cullingMask = kAllLayers & ~(1u << preview);
  Camera* second = AddCamera({0, 0, -10}, 1);
  second->cullingMask = 1u << preview;
  second->clearFlags = ClearFlags::DepthOnly;
  auto m = MakeMaterial("M", Color::White());
  Add(box, m, {0, 0, 0}, 0);
  Add(ball, m, {0, 0, 0}, preview);
  Build();
  ASSERT_EQ(frame.passes.size(), 2u);
  ASSERT_EQ(frame.passes[0].batchCount, 1u);
  EXPECT_EQ(frame.batches[frame.passes[0].firstBatch].mesh, box.get());
  ASSERT_EQ(frame.passes[1].batchCount, 1u);
  EXPECT_EQ(frame.batches[frame.passes[1].firstBatch].mesh, ball.get());
  EXPECT_EQ(frame.passes[1].clear, ClearFlags::DepthOnly);
}

TEST_F(FrameBuilderTest, CamerasRunInDepthOrderWithTheirTargets) {
  // Added with depths 5, -3 and 0, so creation order would give the wrong passes; the lowest depth
  // runs first.
  Camera* late = AddCamera({0, 0, -10}, 5);
  late->drawOverUi = true;
  Camera* preview = AddCamera({0, 0, -10}, -3);
  preview->targetTexture = Texture::RenderTarget(128, 64);
  preview->viewport = {0, 0, 0.5f, 1};
  AddCamera({0, 0, -10}, 0);
  Build();
  ASSERT_EQ(frame.passes.size(), 3u);
  EXPECT_EQ(frame.passes[0].target, preview->targetTexture.get());
  EXPECT_EQ(frame.passes[0].targetWidth, 128);
  // The viewport is a fraction of the camera's target, not of the screen: 0.5 * 128 = 64 wide and
  // 1 * 64 = 64 high.
  EXPECT_EQ(frame.passes[0].pixelRect, (Rect{0, 0, 64, 64}));
  EXPECT_EQ(frame.passes[1].target, nullptr);
  EXPECT_FALSE(frame.passes[1].overUi);
  EXPECT_TRUE(frame.passes[2].overUi);
}

TEST_F(FrameBuilderTest, BlendedSurfacesComeAfterOpaqueFarthestFirst) {
  AddCamera({0, 0, -10});
  auto solid = MakeMaterial("Solid", Color::White());
  auto glass = MakeMaterial("Glass", Color{1, 1, 1, 0.5f});
  glass->blend = BlendMode::Alpha;
  // The nearer glass is added first and the solid box last, so creation order cannot pass. From z
  // -10 the glass box is 12 away and the glass ball 30.
  Add(box, glass, {0, 0, 2});
  Add(ball, glass, {0, 0, 20});
  Add(box, solid, {0, 0, 5});
  Build();
  const CameraPass& p = frame.passes[0];
  ASSERT_EQ(p.batchCount, 3u);
  // This count splits the pass: that many opaque batches come first, and the blended ones follow.
  EXPECT_EQ(p.opaqueBatchCount, 1u);
  EXPECT_EQ(frame.batches[p.firstBatch].material, solid.get());
  EXPECT_EQ(frame.batches[p.firstBatch + 1].mesh, ball.get());  // the farther one
  EXPECT_EQ(frame.batches[p.firstBatch + 2].mesh, box.get());
}

TEST_F(FrameBuilderTest, OnlyActiveEnabledRenderersWithMeshAndMaterialDraw) {
  AddCamera();
  auto m = MakeMaterial("M", Color::White());
  Add(box, m, {0, 0, 0});
  Add(box, m, {1, 0, 0})->SetEnabled(false);
  Add(box, m, {2, 0, 0})->gameObject()->SetActive(false);
  Add(nullptr, m, {3, 0, 0});
  Add(box, nullptr, {4, 0, 0});
  GameObject* doomed = Add(box, m, {5, 0, 0})->gameObject();
  // No Step runs after this, so the object has to be out of the drawing by the very next Build.
  world.Destroy(doomed);
  Build();
  EXPECT_EQ(InstancesIn(frame.passes[0]), 1u);
}

TEST_F(FrameBuilderTest, CopiesFromTemplatesDrawOnTheirOwn) {
  AddCamera();
  GameObject* tpl = world.CreateTemplate("Coin");
  tpl->AddComponent<MeshRenderer>(box, MakeMaterial("M", Color::White()));
  world.Instantiate(*tpl, Vec3{0, 0, 0}, Quat::Identity());
  world.Instantiate(*tpl, Vec3{1, 0, 0}, Quat::Identity());
  Build();
  EXPECT_EQ(InstancesIn(frame.passes[0]), 2u);  // the template itself is not drawn
}

TEST_F(FrameBuilderTest, SkyClearNeedsASkyMaterial) {
  AddCamera();
  Build();
  EXPECT_FALSE(frame.passes[0].drawSky);
  RenderSettings::Of(world).skybox = MakeGradientSky(Color::Black(), Color::White(), Color::White());
  Build();
  EXPECT_TRUE(frame.passes[0].drawSky);
  EXPECT_EQ(frame.sky, RenderSettings::Of(world).skybox.get());
}

class CountingSource : public ComponentT<CountingSource>, public BillboardSource {
 public:
  std::shared_ptr<Material> material = MakeMaterial("Spark", Color::White(), ShaderKind::Billboard);
  int count = 3;
  const Material* BillboardMaterial() const override { return material.get(); }
  int BillboardLayer() const override { return gameObject()->Layer(); }
  // Appends without clearing, so several sources can fill one run of instances in turn.
  void AppendBillboards(std::vector<BillboardInstance>& out) const override {
    for (int i = 0; i < count; ++i) out.push_back(BillboardInstance{{0, static_cast<float>(i), 0}, 1});
  }

 protected:
  // Frames find a source through the world's registry. Leaving it when the object is switched off
  // is what drops the source's share from the next build.
  void OnEffectiveChanged(bool on) override {
    if (on)
      JoinRegistry(RenderRegistry::Of(GetWorld()));
    else
      LeaveRegistry(RenderRegistry::Of(GetWorld()));
  }
};

TEST_F(FrameBuilderTest, BillboardSourcesMergeWhenTheyShareAMaterial) {
  AddCamera();
  auto* a = world.CreateObject("A")->AddComponent<CountingSource>();
  auto* b = world.CreateObject("B")->AddComponent<CountingSource>();
  // Each source makes a material of its own, so the two are given the same object before they can
  // merge: 3 + 3 = 6 in one batch.
  b->material = a->material;
  auto* c = world.CreateObject("C")->AddComponent<CountingSource>();
  c->count = 0;  // nothing live: no batch
  Build();
  ASSERT_EQ(frame.passes[0].billboardBatchCount, 1u);
  EXPECT_EQ(frame.billboardBatches[0].count, 6u);
  a->gameObject()->SetActive(false);
  Build();
  EXPECT_EQ(frame.billboardBatches[0].count, 3u);
}

TEST(BentBoundsTest, WidensTowardTheBendFromNearToFarEdge) {
  WorldBend bend;
  bend.horizontalBend = 1;
  bend.verticalBend = 2;
  Bounds b = Bounds::FromMinMax({-1, 0, 90}, {1, 1, 110});
  // The shift is bend * z^2 / 1000, largest at the far edge z = 110: 12.1 to the right and 24.2
  // down. The sides facing away from the bend stay put, so the result still covers the flat box.
  Bounds out = BentBounds(b, bend, {0, 0, 0}, {0, 0, 1}, {1, 0, 0});
  EXPECT_FLOAT_EQ(out.max.x, 1 + 110 * 110 * 0.001f);
  EXPECT_FLOAT_EQ(out.min.x, -1);
  EXPECT_FLOAT_EQ(out.min.y, -2 * 110 * 110 * 0.001f);
  EXPECT_FLOAT_EQ(out.max.y, 1);
  EXPECT_EQ(BentBounds(b, WorldBend{}, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}).max.x, b.max.x);
}

TEST(ShowcaseFrameTest, TheFullRouteSceneStaysWithinSixtyDrawCalls) {
  World world;
  engine::samples::BuildShowcase(world);
  world.Step(1 / 60.0f);
  SceneRenderer renderer;
  const RenderFrame& f = renderer.Build(world, 480, 800);
  size_t objects = world.ObjectCount();
  EXPECT_GT(objects, 300u) << "the scene should hold a few hundred objects";
  size_t calls = f.batches.size() + f.billboardBatches.size() + f.ui.batches.size();
  // Each batch counts as one call, and each pass that draws a sky adds one more.
  for (const auto& p : f.passes) calls += p.drawSky ? 1 : 0;
  EXPECT_LE(calls, 60u);
  EXPECT_GT(f.renderersCulled, 0u);
}

TEST(ShowcaseFrameTest, SteadyFramesKeepTheirBuffers) {
  World world;
  engine::samples::BuildShowcase(world);
  SceneRenderer renderer;
  world.Step(1 / 60.0f);
  renderer.Build(world, 480, 800);
  world.Step(1 / 60.0f);
  // The first two builds let the buffers grow to size. The reference is to the renderer's own
  // frame, so the later builds show through it.
  const RenderFrame& f = renderer.Build(world, 480, 800);
  const auto* instances = f.instances.data();
  const auto* vertices = f.ui.vertices.data();
  for (int i = 0; i < 5; ++i) {
    world.Step(1 / 60.0f);
    renderer.Build(world, 480, 800);
  }
  // A vector that has to grow moves its storage, so the same address after five more frames is the
  // sign of reuse.
  EXPECT_EQ(f.instances.data(), instances);
  EXPECT_EQ(f.ui.vertices.data(), vertices);
}

}  // namespace
