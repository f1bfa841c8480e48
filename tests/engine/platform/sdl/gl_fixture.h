// A windowed world for GL tests: the SDL back end with no display (offscreen video,
// dummy audio unless the environment says otherwise), a world with the engine's
// systems and sample scenes, the GL device, and helpers to render a frame and read it
// back. Engine parts only: the game's own pictures are tested under tests/app.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/anim/animation_system.h"
#include "engine/core/name_contracts.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/input.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/image_io.h"
#include "engine/samples/showcase.h"
#include "engine/ui/scene_renderer.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// Draws the world to the window, reads back what it shows and presents it.
inline engine::RgbaImage DrawFrame(engine::World& world, engine::SdlPlatform& sdl, engine::GlDevice& device,
                                   engine::SceneRenderer& renderer) {
  const engine::ScreenSize s = sdl.DrawableSize();
  device.Render(renderer.Build(world, s.width, s.height));
  engine::RgbaImage img;
  img.width = s.width;
  img.height = s.height;
  img.rgba = device.ReadPixels(s.width, s.height);
  sdl.SwapBuffers();
  return img;
}

inline void UseHeadlessDrivers() {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
}

inline std::string ArtifactPath(const std::string& name) {
  return std::string(BRUVASK_TEST_ARTIFACTS) + "/render/" + name;
}

// The engine's sample scenes; debug builds check the names they use, as the game's
// scenes are checked.
inline void RegisterSampleScenes(engine::World& world) {
  using engine::samples::kShowcaseScene;
  using engine::samples::kShowcaseWorldScene;
  world.RegisterScene(kShowcaseScene, engine::CheckedScene(
                                          kShowcaseScene, [](engine::World& w) { engine::samples::BuildShowcase(w); }));
  world.RegisterScene(kShowcaseWorldScene,
                      engine::CheckedScene(kShowcaseWorldScene, engine::samples::BuildShowcaseWorld));
}

class GlGame {
 public:
  static constexpr float kFps = 60;
  explicit GlGame(const std::string& scene, engine::WindowOptions window = {}) {
    UseHeadlessDrivers();
    window.vsync = false;
    sdl_ = std::make_unique<engine::SdlPlatform>(dir_.Path(), window);
    engine::Random::Global().Seed(1);
    world_ = std::make_unique<engine::World>();
    world_->AddSystem<engine::PhysicsWorld>();
    engine::AnimationSystem::Of(*world_);
    RegisterSampleScenes(*world_);
    world_->LoadScene(scene);
    device_ = std::make_unique<engine::GlDevice>(&engine::SdlPlatform::GlProc);
    engine::Input::Reset();
  }
  ~GlGame() {
    device_.reset();
    world_.reset();
    sdl_->Prefs().Flush();
    sdl_.reset();
    engine::Input::Reset();
  }
  engine::World& World() { return *world_; }
  engine::SdlPlatform& Sdl() { return *sdl_; }
  engine::GlDevice& Device() { return *device_; }

  // Steps the world and draws one frame; returns what the screen shows.
  engine::RgbaImage Frame(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      engine::Input::BeginFrame();
      sdl_->PumpEvents();
      world_->Step(1.0f / kFps);
    }
    return DrawFrame(*world_, *sdl_, *device_, renderer_);
  }
  const engine::RenderFrame& LastFrame() const { return renderer_.Frame(); }

 private:
  TempDir dir_;
  std::unique_ptr<engine::SdlPlatform> sdl_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::GlDevice> device_;
  engine::SceneRenderer renderer_;
};

// Pixel helpers on images (top row first); screen points have y up.
struct Rgb {
  int r, g, b;
};
inline Rgb PixelAt(const engine::RgbaImage& img, int x, int yUp) {
  const uint8_t* p = img.At(x, img.height - 1 - yUp);
  return {p[0], p[1], p[2]};
}
inline int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
inline Rgb ToRgb(engine::Color c) {
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}

}  // namespace testing_support
