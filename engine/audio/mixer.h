// Sums the playing voices into the output the device back end pulls.
//
// The main thread starts, stops and adjusts voices; the back end pulls samples
// with Mix (from the SDL audio callback, on its own thread) or moves time on with
// Advance (the null back end, on the main thread). A lock held only for those short
// calls keeps the two apart; the game itself stays single-threaded.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>

#include "engine/audio/audio_clip.h"

namespace engine {

struct VoiceHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no voice
  bool Valid() const { return generation != 0; }
  bool operator==(const VoiceHandle&) const = default;
};

struct VoiceParams {
  float volume = 1;
  float pitch = 1;  // playback rate: 2 is an octave up and ends in half the time
  bool loop = false;
};

class Mixer {
 public:
  static constexpr int kMaxVoices = 64;

  Mixer() = default;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // The clip must outlive the voice. With every voice busy the oldest is cut.
  VoiceHandle Start(const AudioClip* clip, VoiceParams params);
  void Stop(VoiceHandle h);
  void StopAll();
  void SetParams(VoiceHandle h, VoiceParams params);
  bool IsPlaying(VoiceHandle h) const;
  // Seconds into the clip (at pitch 1); 0 for a voice that has ended.
  float Time(VoiceHandle h) const;
  int PlayingCount() const;
  void SetMasterVolume(float v);
  float MasterVolume() const;

  // Writes `frames` interleaved frames of `channels` channels at `sampleRate`,
  // overwriting out; mono voices go to every channel. Output is clamped to [-1, 1].
  void Mix(float* out, int frames, int channels, int sampleRate);
  // Moves every voice on by `seconds` as if it had been mixed (no sound).
  void Advance(double seconds);

 private:
  struct Voice {
    const AudioClip* clip = nullptr;
    double position = 0;  // in clip frames
    VoiceParams params;
    uint32_t generation = 0;
    uint64_t started = 0;
    bool playing = false;
  };
  // Moves a voice on by `frames` clip frames; false once it has ended.
  static bool Move(Voice& v, double frames);
  Voice* Find(VoiceHandle h);
  const Voice* Find(VoiceHandle h) const;

  mutable std::mutex mutex_;
  std::array<Voice, kMaxVoices> voices_{};
  uint32_t nextGeneration_ = 1;
  uint64_t startCount_ = 0;
  float master_ = 1;
};

}  // namespace engine
