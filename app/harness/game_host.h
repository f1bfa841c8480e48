// The whole game without a window: platform, world, scenes, a fixed frame rate.
// The headless executable, scenario tests, the bot and benchmarks all drive it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/platform.h"

namespace app {

class ReplayRecorder;

struct HostOptions {
  std::string dataDir;  // empty: the usual resolution (env, per-user folder)
  uint64_t seed = 1;
  float fps = 60;
  std::string firstScene = "LoadingScene";
  std::string contentDir;  // empty: the usual search (env, beside the executable)
};

// Finds the content folder (contentDir from --content-dir, else the usual search, see
// content/content_root.h) and loads and checks everything the game reads from it at
// start: the text table and the route. Bad or missing content throws, naming the
// file, the entry and the problem. The executables call it first, before anything
// touches the player's data; a GameHost calls it again, which costs nothing when the
// same folder is already loaded. Returns the folder.
std::filesystem::path LoadContent(const std::string& contentDir);

class GameHost {
 public:
  explicit GameHost(HostOptions options);
  // With a platform of the caller's (a windowed back end).
  GameHost(HostOptions options, std::unique_ptr<engine::Platform> platform);
  ~GameHost();

  engine::World& World() { return *world_; }
  engine::Platform& Platform() { return *platform_; }
  const engine::Platform& Platform() const { return *platform_; }
  const HostOptions& Options() const { return options_; }

  // Writes each frame's input as it steps (nullptr: none). Not owned.
  void SetRecorder(ReplayRecorder* recorder) { recorder_ = recorder; }

  void StepFrame();
  // One frame of a given length (a windowed app steps by the time that passed).
  void StepFrame(float frameSeconds);
  void RunFrames(int64_t frames);
  void RunSeconds(double seconds);
  // Tells the game of focus and minimise changes fed to Input since the last call, as
  // the window's loop does each frame before it steps.
  void RelayFocus();
  int64_t FramesRun() const { return frames_; }

  // A JSON summary of the state: frames, objects alive, scene, time, the page shown,
  // the banked values and the state hash (app/harness/state_hash.h).
  std::string Summary() const;

 private:
  void Init();

  HostOptions options_;
  std::unique_ptr<engine::Platform> platform_;
  std::unique_ptr<engine::World> world_;
  int64_t frames_ = 0;
  ReplayRecorder* recorder_ = nullptr;
  bool focused_ = true;
  bool minimized_ = false;
};

}  // namespace app
