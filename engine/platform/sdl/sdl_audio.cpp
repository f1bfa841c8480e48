// SDL audio: float samples, the feed swapped under the device lock.
#include "engine/platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/log.h"

namespace engine {

// Opens an SDL output device and lets its audio thread pull sound from whichever feed is set.
// Open, Close and SetFeed run on the caller's side, while Callback reads the same fields on SDL's
// thread, so the feed changes only under the device lock. The feed is borrowed and survives Close,
// so it can be set before or after Open.
SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(int sampleRate, int channels, int bufferFrames) {
  Close();
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Error(std::string("audio: no audio system (") + SDL_GetError() + "); the game runs silent");
      return false;
    }
    // Only a subsystem started here is shut down again by Close.
    ownsSubsystem_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(channels);
  want.samples = static_cast<Uint16>(bufferFrames);
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (device_ == 0) {
    Log::Error(std::string("audio: no audio device (") + SDL_GetError() + "); the game runs silent");
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
    return false;
  }
  // The device opens paused, so the rate and channel count are in place before the first callback
  // reads them.
  sampleRate_ = got.freq;
  channels_ = got.channels;
  Log::Info(LogLine("audio: ", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", " at ",
                    sampleRate_, " Hz, ", channels_, " channels"));
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::Close() {
  if (device_) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (ownsSubsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
  }
}

void SdlAudioDevice::SetFeed(AudioFeed* feed) {
  if (device_) SDL_LockAudioDevice(device_);
  feed_ = feed;
  if (device_) SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
  auto* d = static_cast<SdlAudioDevice*>(self);
  // Zeros are silence in float samples, so a missing feed needs no other handling. For 8192 bytes
  // in stereo, 8192 / 4 / 2 gives 1024 frames.
  std::memset(stream, 0, static_cast<size_t>(bytes));
  const int channels = d->channels_ > 0 ? d->channels_ : 2;
  const int frames = bytes / static_cast<int>(sizeof(float)) / channels;
  if (d->feed_) d->feed_->Render(reinterpret_cast<float*>(stream), frames, channels, d->sampleRate_);
  d->framesRendered_ += static_cast<uint64_t>(frames);
}

}  // namespace engine
