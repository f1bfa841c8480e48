// The whole game in an offscreen window for picture tests: the SDL back end, the
// game's host and the GL device (the engine's GL fixture without the game is in
// tests/engine/platform/sdl/gl_fixture.h, whose pixel helpers these tests share).
#pragma once

#include <memory>
#include <string>

#include "app/harness/game_host.h"
#include "tests/engine/platform/sdl/gl_fixture.h"

namespace testing_support {

class HostedGlGame {
 public:
  explicit HostedGlGame(const std::string& scene, engine::WindowOptions window = {}) {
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
  ~HostedGlGame() {
    device_.reset();
    host_.reset();
    engine::Input::Reset();
  }
  engine::World& World() { return host_->World(); }
  engine::SdlPlatform& Sdl() { return *sdl_; }
  engine::GlDevice& Device() { return *device_; }
  app::GameHost& Host() { return *host_; }

  // Steps the game and draws one frame; returns what the screen shows.
  engine::RgbaImage Frame(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      engine::Input::BeginFrame();
      sdl_->PumpEvents();
      host_->StepFrame();
    }
    return DrawFrame(host_->World(), *sdl_, *device_, renderer_);
  }

 private:
  TempDir dir_;
  engine::SdlPlatform* sdl_ = nullptr;
  std::unique_ptr<app::GameHost> host_;
  std::unique_ptr<engine::GlDevice> device_;
  engine::SceneRenderer renderer_;
};

}  // namespace testing_support
