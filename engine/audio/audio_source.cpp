// Audio sources drive voices in their world's mixer.
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& o)
    : ComponentT<AudioSource>(o),
      playOnAwake(o.playOnAwake),
      clip_(o.clip_),
      volume_(o.volume_),
      pitch_(o.pitch_),
      loop_(o.loop_),
      mute_(o.mute_) {}

AudioSource::~AudioSource() = default;

Mixer* AudioSource::GetMixer() const {
  // Only starting a sound adds the system; stopping or asking never does (not even
  // while the world is being torn down).
  if (!gameObject()) return nullptr;
  AudioSystem* s = GetWorld().GetSystem<AudioSystem>();
  return s ? &s->GetMixer() : nullptr;
}

VoiceParams AudioSource::Params() const { return {mute_ ? 0.0f : volume_, pitch_, loop_}; }

void AudioSource::Push() {
  if (!voice_.Valid()) return;
  if (Mixer* m = GetMixer()) m->SetParams(voice_, Params());
}

void AudioSource::SetClip(const AudioClip* clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = clip;
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  Push();
}

void AudioSource::SetPitch(float p) {
  pitch_ = std::max(0.0f, p);
  Push();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  Push();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  Push();
}

void AudioSource::Play() {
  // Only a live, shown source plays; a template or hidden one stays silent.
  if (!IsActiveAndEnabled() || !clip_) return;
  Mixer* m = &AudioSystem::Of(GetWorld())->GetMixer();
  if (voice_.Valid()) m->Stop(voice_);
  voice_ = m->Start(clip_, Params());
}

void AudioSource::Stop() {
  Mixer* m = GetMixer();
  if (m && voice_.Valid()) m->Stop(voice_);
  voice_ = {};
  for (auto& h : oneShots_) {
    if (m && h.Valid()) m->Stop(h);
    h = {};
  }
}

bool AudioSource::IsPlaying() const {
  if (!voice_.Valid()) return false;
  Mixer* m = GetMixer();
  return m && m->IsPlaying(voice_);
}

float AudioSource::Time() const {
  if (!voice_.Valid()) return 0;
  Mixer* m = GetMixer();
  return m ? m->Time(voice_) : 0.0f;
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
  if (!IsActiveAndEnabled() || !clip) return;
  Mixer* m = &AudioSystem::Of(GetWorld())->GetMixer();
  VoiceHandle& slot = oneShots_[nextOneShot_];
  nextOneShot_ = (nextOneShot_ + 1) % kOneShots;
  if (slot.Valid()) m->Stop(slot);  // the oldest of this source's one-shots gives way
  slot = m->Start(clip, {mute_ ? 0.0f : volume_ * std::max(0.0f, volumeScale), pitch_, false});
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
