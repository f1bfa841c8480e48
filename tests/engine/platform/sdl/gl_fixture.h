// A windowed game for GL tests: the SDL back end with no display (offscreen video,
// dummy audio unless the environment says otherwise), the host, the GL device, and
// helpers to render a frame and read it back.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/harness/game_host.h"
#include "engine/platform/input.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/image_io.h"
#include "engine/ui/scene_renderer.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

inline void UseHeadlessDrivers() {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
}

inline std::string ArtifactPath(const std::string& name) {
  return std::string(BRUVASK_TEST_ARTIFACTS) + "/render/" + name;
}

class GlGame {
 public:
  explicit GlGame(const std::string& scene, engine::WindowOptions window = {}) {
    UseHeadlessDrivers();
    window.vsync = false;
    app::HostOptions opts;
    opts.dataDir = dir_.Path().string();
    opts.firstScene = scene;
    auto platform = std::make_unique<engine::SdlPlatform>(dir_.Path(), window);
    sdl_ = platform.get();
    host_ = std::make_unique<app::GameHost>(opts, std::move(platform));
    device_ = std::make_unique<engine::GlDevice>(&engine::SdlPlatform::GlProc);
    engine::Input::Reset();
  }
  ~GlGame() {
    device_.reset();
    host_.reset();
    engine::Input::Reset();
  }
  engine::World& World() { return host_->World(); }
  engine::SdlPlatform& Sdl() { return *sdl_; }
  engine::GlDevice& Device() { return *device_; }
  app::GameHost& Host() { return *host_; }

  // Steps the world and draws one frame; returns what the screen shows.
  engine::RgbaImage Frame(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      engine::Input::BeginFrame();
      sdl_->PumpEvents();
      host_->StepFrame();
    }
    engine::ScreenSize s = sdl_->DrawableSize();
    device_->Render(renderer_.Build(host_->World(), s.width, s.height));
    engine::RgbaImage img;
    img.width = s.width;
    img.height = s.height;
    img.rgba = device_->ReadPixels(s.width, s.height);
    sdl_->SwapBuffers();
    return img;
  }
  const engine::RenderFrame& LastFrame() const { return renderer_.Frame(); }

 private:
  TempDir dir_;
  engine::SdlPlatform* sdl_ = nullptr;
  std::unique_ptr<app::GameHost> host_;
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
