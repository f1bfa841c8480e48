// A sound on an object: clip, volume, pitch, loop; play, stop, is playing.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

// Sounds are not positioned: the game's sounds are all heard the same everywhere.
// A source plays one clip at a time; Play restarts it. Hiding or disabling the
// source stops it. PlayOneShot fires extra sounds that do not count as playing.
class AudioSource final : public ComponentT<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& o);
  ~AudioSource() override;

  const AudioClip* Clip() const { return clip_; }
  // A new clip stops the old one.
  void SetClip(const AudioClip* clip);
  float Volume() const { return volume_; }
  void SetVolume(float v);
  float Pitch() const { return pitch_; }
  void SetPitch(float p);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  // Starts the clip whenever the source becomes active and enabled.
  bool playOnAwake = false;

  void Play();
  void Stop();
  bool IsPlaying() const;
  // Seconds into the clip; 0 when not playing.
  float Time() const;
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Mixer* GetMixer() const;
  VoiceParams Params() const;
  void Push();

  const AudioClip* clip_ = nullptr;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  VoiceHandle voice_;
  static constexpr int kOneShots = 4;
  VoiceHandle oneShots_[kOneShots];
  int nextOneShot_ = 0;
};

}  // namespace engine
