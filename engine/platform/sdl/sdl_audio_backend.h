// The mixer's device back end on desktop: the SDL audio callback pulls mixed sound
// straight from the world's mixer. With no device it does not open, and the audio
// system falls back to its silent back end.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/platform/sdl/sdl_audio.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend, private AudioFeed {
 public:
  explicit SdlAudioBackend(SdlAudioDevice& device) : device_(device) {}
  ~SdlAudioBackend() override { Close(); }

  bool Open(Mixer& mixer) override;
  void Close() override;
  const char* Name() const override { return "sdl"; }

 private:
  void Render(float* out, int frames, int channels, int sampleRate) override;
  SdlAudioDevice& device_;
  Mixer* mixer_ = nullptr;
};

}  // namespace engine
