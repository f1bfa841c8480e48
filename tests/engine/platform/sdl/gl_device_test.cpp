// The GL back end: instancing, render-target cameras shown in the UI, both context
// kinds, GPU copies dropped with their meshes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/particles.h"
#include "engine/render/texture.h"
#include "engine/samples/showcase.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "tests/engine/platform/sdl/gl_fixture.h"

namespace {

using namespace engine;
using testing_support::Distance;
using testing_support::GlGame;
using testing_support::PixelAt;
using testing_support::Rgb;

// A game on an empty stage the tests fill.
struct EmptyGame : GlGame {
  // The base constructor has to load some scene, so it gets a sample one. The empty scene must be
  // registered before it can be loaded by name.
  EmptyGame() : GlGame(engine::samples::kShowcaseWorldScene) {
    World().RegisterScene("GlTestEmpty", [](engine::World&) {});
    World().LoadScene("GlTestEmpty");
  }
};

// The camera stands at z = -10 looking along +z, so objects near the origin are in front of it.
// Its solid clear gives the pixel checks a known background.
Camera* AddCamera(World& w, Color clear) {
  GameObject* g = w.CreateObject("Cam");
  g->SetLocalPosition({0, 0, -10});
  auto* c = g->AddComponent<Camera>();
  c->clearFlags = ClearFlags::SolidColor;
  c->backgroundColor = clear;
  return c;
}

TEST(GlDeviceTest, TwoHundredBoxesAreOneDrawCall) {
  EmptyGame game;
  World& w = game.World();
  AddCamera(w, Color::Hex(0x202020));
  // All the boxes share this one mesh and material, which is what lets the device draw them as
  // instances of a single call.
  auto mesh = meshes::Box({0.4f, 0.4f, 0.4f});
  auto mat = MakeMaterial("Box", Color::Hex(0x40C040));
  for (int i = 0; i < 200; ++i) {
    GameObject* g = w.CreateObject("Box");
    // Twenty columns by ten rows, half a unit apart. The integer division picks the row before the
    // cast: i = 110 is column 10, row 5, which lands at (0, 0, 5), straight ahead of the camera.
    g->SetLocalPosition({static_cast<float>(i % 20) * 0.5f - 5, static_cast<float>(i / 20) * 0.5f - 2.5f, 5});
    g->AddComponent<MeshRenderer>(mesh, mat);
  }
  RgbaImage img = game.Frame();
  EXPECT_EQ(game.Device().LastStats().drawCalls, 1u);
  EXPECT_EQ(game.Device().LastStats().instances, 200u);
  // A box has six faces of two triangles each, so 12 per instance and 2400 in all.
  EXPECT_EQ(game.Device().LastStats().triangles, 200u * 12);
  // The middle of the 480 by 800 screen, where the box at (0, 0, 5) is. The background's green is
  // only 32, so a value above 100 has to come from a box.
  Rgb centre = PixelAt(img, 240, 400);
  EXPECT_GT(centre.g, 100) << "a box is drawn where the grid is";
}

TEST(GlDeviceTest, APreviewCameraRendersIntoAnImageTheRightWayUp) {
  EmptyGame game;
  World& w = game.World();
  const int layer = Layers::Define("FrontTestPreviewGl");
  Camera* main = AddCamera(w, Color::Hex(0x0000FF));
  // The main camera leaves out the preview's layer, otherwise the red box would also appear
  // directly in its own picture.
  main->cullingMask = ~(1u << layer);
  // The preview: a red box in the upper half of its view, on its own layer.
  Camera* preview = AddCamera(w, Color::Hex(0x000000));
  preview->cullingMask = 1u << layer;
  preview->targetTexture = Texture::RenderTarget(128, 128);
  GameObject* box = w.CreateObject("Hero");
  box->SetLayer(layer);
  // Two units up and two units tall, the box spans y from 1 to 3, all above the middle of the
  // preview's view. A picture shown upside down would therefore swap the red and black checks
  // below.
  box->SetLocalPosition({0, 2, 0});
  box->SetLocalScale({3, 2, 1});
  auto unlit = MakeMaterial("Red", Color::Hex(0xFF0000), ShaderKind::Unlit);
  box->AddComponent<MeshRenderer>(meshes::Box({1, 1, 1}), unlit);
  GameObject* canvas = ui::CreateCanvas(w, "Page")->gameObject();
  RawImage* view = ui::CreateRect(canvas, "Preview")->gameObject()->AddComponent<RawImage>();
  view->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 200});
  // The UI image shows the very texture the preview camera renders into, so the preview has to be
  // drawn before the UI samples it.
  view->texture = preview->targetTexture;
  RgbaImage img = game.Frame();
  // The picture is saved before the pixels are checked, so a failed check still leaves an image to
  // look at.
  ASSERT_TRUE(WritePng(testing_support::ArtifactPath("preview_camera.png"), img));
  EXPECT_LE(Distance(PixelAt(img, 20, 20), {0, 0, 255}), 3) << "the main camera's clear";
  EXPECT_LE(Distance(PixelAt(img, 240, 450), {255, 0, 0}), 3) << "the box, upper half of the image";
  EXPECT_LE(Distance(PixelAt(img, 240, 330), {0, 0, 0}), 3) << "the preview's clear below it";
  EXPECT_EQ(game.Device().LastStats().passes, 2u);
}

TEST(GlDeviceTest, CoreProfileDrawsTheSamePicture) {
  RgbaImage es, core;
  // Both flags start at the value the test rejects, so they pass only if they were really read
  // from a context.
  bool esContext = false, coreContext = true;
  {
    // Each game lives in its own scope, so the first one's window and context are gone before the
    // second is made. Both run five steps from the same random seed, which keeps the scenes alike.
    GlGame game(engine::samples::kShowcaseScene);
    esContext = game.Sdl().IsEsContext();
    es = game.Frame(5);
  }
  {
    WindowOptions o;
    o.preferCoreProfile = true;
    GlGame game(engine::samples::kShowcaseScene, o);
    coreContext = game.Sdl().IsEsContext();
    EXPECT_NE(game.Device().Description().find("Core"), std::string::npos) << game.Device().Description();
    core = game.Frame(5);
    ASSERT_TRUE(WritePng(testing_support::ArtifactPath("showcase_core_profile.png"), core));
  }
  EXPECT_TRUE(esContext);
  EXPECT_FALSE(coreContext);
  // The loop below indexes both images by the first one's size, so a mismatch has to end the test
  // here.
  ASSERT_EQ(es.rgba.size(), core.rgba.size());
  double diff = 0;
  for (size_t i = 0; i < es.rgba.size(); ++i) diff += std::abs(es.rgba[i] - core.rgba[i]);
  // The mean over all channel bytes must stay under one level of 255, which leaves room for small
  // rounding differences between the two contexts.
  EXPECT_LT(diff / static_cast<double>(es.rgba.size()), 1.0);
}

TEST(GlDeviceTest, GpuCopiesGoWithTheirMeshes) {
  EmptyGame game;
  World& w = game.World();
  AddCamera(w, Color::Black());
  GameObject* g = w.CreateObject("Box");
  // The mesh is passed as a temporary and the test keeps no reference to it, so destroying the
  // object can release it.
  g->AddComponent<MeshRenderer>(meshes::Sphere(1), MakeMaterial("M", Color::White()));
  game.Frame();
  const size_t with = game.Device().CachedMeshes();
  EXPECT_GE(with, 1u);
  w.Destroy(g);
  // 300 frames are five seconds of world time, leaving room for the copy to be dropped some frames
  // after the object is destroyed.
  for (int i = 0; i < 300; ++i) game.Frame();
  // Exactly one copy goes; any other cached mesh has to stay.
  EXPECT_EQ(game.Device().CachedMeshes(), with - 1);
}

// Below scale 1 the 3D is drawn into a smaller target and stretched; the UI on top
// is drawn at the screen's own size, so its edges stay sharp.
TEST(GlDeviceTest, AtHalfScaleTheSceneIsSmallerAndTheUiStaysSharp) {
  EmptyGame game;
  World& w = game.World();
  AddCamera(w, Color::Hex(0x2040A0));
  GameObject* box = w.CreateObject("Box");
  box->SetLocalPosition({0, -2, 0});
  box->SetLocalScale({3, 3, 3});
  box->AddComponent<MeshRenderer>(meshes::Box({1, 1, 1}), MakeMaterial("Red", Color::Hex(0xE02020), ShaderKind::Unlit));
  GameObject* canvas = ui::CreateCanvas(w, "Page")->gameObject();
  Image* panel = ui::CreateImage(canvas, "Panel", Color::Hex(0xFFFFFF));
  // The odd sizes put the panel's edges off the even pixels, where a UI stretched up from half
  // size would show.
  panel->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 200}, {201, 81});

  const RgbaImage full = game.Frame();
  EXPECT_EQ(game.Device().LastStats().sceneWidth, 480);
  game.Device().SetRenderScale(0.5f);
  // Zero steps draw the world again without moving it, so only the render scale differs between
  // the two pictures.
  const RgbaImage half = game.Frame(0);
  ASSERT_TRUE(WritePng(testing_support::ArtifactPath("render_scale_half.png"), half));
  EXPECT_EQ(game.Device().LastStats().sceneWidth, 240);
  EXPECT_EQ(game.Device().LastStats().sceneHeight, 400);

  // The UI's edges fall where they do at full size, on odd pixels too.
  const Rect r = panel->gameObject()->GetComponent<RectTransform>()->ScreenRect();
  // The first pixel starting at or after the left edge, and the last one starting before the right
  // edge. For a rect from 139.5 to 340.5 these are 140 and 340.
  const int left = static_cast<int>(std::ceil(r.x)), right = static_cast<int>(std::ceil(r.xMax())) - 1;
  const int row = static_cast<int>(r.Center().y);
  // One pixel on either side of both edges must match exactly; stretching would blend panel and
  // scene there.
  for (int x : {left - 1, left, right, right + 1})
    EXPECT_EQ(Distance(PixelAt(half, x, row), PixelAt(full, x, row)), 0) << "x " << x;
  // Equality alone would also hold if the panel were missing from both pictures, so its white is
  // checked too.
  EXPECT_EQ(Distance(PixelAt(half, left, row), {255, 255, 255}), 0);
  // The scene is the same picture, softer.
  EXPECT_LE(Distance(PixelAt(half, 20, 20), {0x20, 0x40, 0xA0}), 3) << "the clear";
  EXPECT_LE(Distance(PixelAt(half, 240, 300), {0xE0, 0x20, 0x20}), 3) << "the box";

  game.Device().SetRenderScale(1);
  const RgbaImage again = game.Frame(0);
  EXPECT_EQ(game.Device().LastStats().sceneWidth, 480);
  // Every byte must match, so nothing of the half-size target may linger once the scale is back at
  // 1.
  EXPECT_EQ(again.rgba, full.rgba) << "back at full size, the picture is the full-size one";
}

TEST(GlDeviceTest, TheRenderScaleIsKeptBetweenHalfAndOne) {
  EmptyGame game;
  struct Case {
    float asked, kept;
  };
  // Values outside the range go to the nearer limit. NaN needs its own care, since it compares
  // false with both limits and a plain clamp would let it through; it has to end up at 0.5.
  for (Case c : {Case{0.1f, 0.5f}, Case{0.75f, 0.75f}, Case{2.0f, 1.0f}, Case{std::nanf(""), 0.5f}}) {
    game.Device().SetRenderScale(c.asked);
    EXPECT_EQ(game.Device().RenderScale(), c.kept) << c.asked;
  }
}

// Particles are drawn with their material's texture: a texture whose left half is
// clear shows the camera's clear there and its colour on the right.
TEST(GlDeviceTest, ParticlesShowTheirTexture) {
  EmptyGame game;
  World& w = game.World();
  AddCamera(w, Color::Hex(0x000000));
  auto texture = std::make_shared<Texture>(2, 1, TextureFormat::RGBA8, "HalfClear");
  // With only two texels across, linear filtering would blend the clear and yellow halves over
  // much of the particle.
  texture->filter = TextureFilter::Nearest;
  // Two RGBA texels, left to right: fully transparent, then opaque yellow.
  texture->SetPixels({0, 0, 0, 0, 255, 255, 0, 255});
  auto material = MakeMaterial("Spark", Color::White(), ShaderKind::Billboard);
  material->texture = texture;
  material->blend = BlendMode::Alpha;
  material->receiveFog = false;
  GameObject* g = w.CreateObject("Sparks");
  auto* emitter = g->AddComponent<ParticleEmitter>();
  ParticleSettings& s = emitter->settings;
  // Equal minimum and maximum values leave nothing to chance: the particle stays where it was
  // emitted, at a fixed size, and far outlives the single step drawn.
  s.speedMin = s.speedMax = 0;
  s.sizeMin = s.sizeMax = 6;
  s.lifetimeMin = s.lifetimeMax = 10;
  s.rate = 0;
  s.maxParticles = 1;
  s.shape = ParticleShape::Sphere;
  // Together with the zero rate this keeps the emitter from making particles by itself, so the one
  // from Emit(1) is the only one on screen.
  s.playOnAwake = false;
  g->AddComponent<ParticleRenderer>()->material = material;
  emitter->Emit(1);
  const RgbaImage img = game.Frame();
  ASSERT_TRUE(WritePng(testing_support::ArtifactPath("particle_texture.png"), img));
  EXPECT_LE(Distance(PixelAt(img, 240 + 60, 400), {255, 255, 0}), 3) << "the texture's right half";
  EXPECT_LE(Distance(PixelAt(img, 240 - 60, 400), {0, 0, 0}), 3) << "its clear left half";
}

TEST(GlDeviceTest, NoLoaderIsAClearError) {
  // The constructor must reject a null loader with an exception before calling through it; no
  // window or context is needed for that.
  EXPECT_THROW(GlDevice(nullptr), std::runtime_error);
}

}  // namespace
