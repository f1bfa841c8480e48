// Audio system life cycle and per-frame time.
#include "engine/audio/audio_system.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) { SetBackend(std::move(backend)); }

AudioSystem::~AudioSystem() {
  // The back end may be pulling from the mixer on another thread: stop it first.
  if (backend_) backend_->Close();
  mixer_.StopAll();
}

AudioSystem* AudioSystem::Of(World& world) {
  if (auto* s = world.GetSystem<AudioSystem>()) return s;
  return world.AddSystem<AudioSystem>();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (backend_) backend_->Close();
  backend_ = std::move(backend);
  if (backend_ && !backend_->Open(mixer_)) {
    Log::Error(LogLine("audio: the ", backend_->Name(), " back end did not open; playing to nowhere"));
    backend_.reset();
  }
  if (!backend_) {
    backend_ = std::make_unique<NullAudioBackend>();
    backend_->Open(mixer_);
  }
}

void AudioSystem::LateFrameStep(World&, float, float unscaledDt) { backend_->Update(mixer_, unscaledDt); }

}  // namespace engine
