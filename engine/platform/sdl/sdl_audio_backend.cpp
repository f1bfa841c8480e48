// Mixer to device.
#include "engine/platform/sdl/sdl_audio_backend.h"

namespace engine {

bool SdlAudioBackend::Open(Mixer& mixer) {
  if (!device_.IsOpen()) return false;
  mixer_ = &mixer;
  device_.SetFeed(this);
  return true;
}

void SdlAudioBackend::Close() {
  // After this returns the callback no longer runs into the mixer.
  device_.SetFeed(nullptr);
  mixer_ = nullptr;
}

void SdlAudioBackend::Render(float* out, int frames, int channels, int sampleRate) {
  if (mixer_) mixer_->Mix(out, frames, channels, sampleRate);
}

}  // namespace engine
