// Owns the mixer and its back end for a world, and moves sound time on once a frame.
// AudioSystem::Of(world) adds one with the null back end when the world has none;
// a windowed app swaps in its device back end with SetBackend.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer.h"
#include "engine/core/world_system.h"

namespace engine {

class AudioSystem final : public WorldSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
  ~AudioSystem() override;

  static AudioSystem* Of(World& world);

  Mixer& GetMixer() { return mixer_; }
  AudioBackend& Backend() { return *backend_; }
  // Closes the old back end first; a back end that fails to open falls back to null.
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  void LateFrameStep(World& world, float dt, float unscaledDt) override;

 private:
  Mixer mixer_;
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
