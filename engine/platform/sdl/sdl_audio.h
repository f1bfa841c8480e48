// The SDL audio device. The mixer fills the device's buffers from SDL's audio thread
// through an AudioFeed; with no feed, or no device at all, the game is silent and
// carries on.
#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

// Something that makes sound: called on the audio thread, it must fill `frames`
// frames of interleaved float samples in -1..1.
class AudioFeed {
 public:
  virtual ~AudioFeed() = default;
  virtual void Render(float* out, int frames, int channels, int sampleRate) = 0;
};

class SdlAudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // False (with a log line) when there is no device; the game then runs silent.
  bool Open(int sampleRate = 44100, int channels = 2, int bufferFrames = 1024);
  void Close();
  bool IsOpen() const { return device_ != 0; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }

  // Swaps the feed safely against the audio thread; null plays silence.
  void SetFeed(AudioFeed* feed);
  // Frames handed to the device so far (tests check the callback runs).
  uint64_t FramesRendered() const { return framesRendered_.load(); }

 private:
  static void Callback(void* self, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  int sampleRate_ = 0;
  int channels_ = 0;
  AudioFeed* feed_ = nullptr;
  std::atomic<uint64_t> framesRendered_{0};
  bool ownsSubsystem_ = false;
};

}  // namespace engine
