// The sound-effect helpers of Modules: a pool of effect sources with the rising coin
// pitch, and the looping background sounds.
#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "game/state/modules.h"

namespace bruvask {

namespace {
// Game time is a sum of frame steps, so a coin exactly 0.1 s after the last can come
// out a hair short of it; the slack keeps such boundaries where they are meant to be.
constexpr float kTimeSlack = 1e-4f;
constexpr float kCoinGuard = 0.1f;    // at most one coin sound this often
constexpr float kSeriesBreak = 0.5f;  // a pause this long starts a new rising series
}  // namespace

void Modules::PlayAudioClipFree(AudioClipRef audio, bool typeCoin) {
  if (!audio || volumeAction < 1) return;
  const float now = static_cast<float>(engine::Time::time());
  if (typeCoin) {
    if (now - oldTimePlayCoin < kCoinGuard - kTimeSlack) return;
    if (oldTime == 0 || now - oldTime >= kSeriesBreak - kTimeSlack)
      pitchCoin = minPitchCoin;
    else
      pitchCoin = std::min(pitchCoin + numChangePith, maxPitchCoin);
    oldTime = now;
  }
  // The first idle source; with all busy, the first one's sound is cut.
  engine::AudioSource* chosen = nullptr;
  engine::AudioSource* first = nullptr;
  for (const AudioSourceRef& ref : audioSource) {
    engine::AudioSource* s = ref.Get();
    if (!s) continue;
    if (!first) first = s;
    if (!s->IsPlaying()) {
      chosen = s;
      break;
    }
  }
  if (!chosen) chosen = first;
  if (!chosen) return;
  chosen->SetClip(audio);
  if (typeCoin) {
    chosen->SetPitch(pitchCoin);
    oldTimePlayCoin = now;
  } else {
    chosen->SetPitch(1);
  }
  chosen->Play();
}

void Modules::PlayAudioClipLoop(AudioClipRef audio, engine::GameObject* tran) {
  if (!tran) return;
  engine::AudioSource* source = tran->GetComponent<engine::AudioSource>();
  if (!source) source = tran->AddComponent<engine::AudioSource>();
  source->SetClip(audio);
  source->SetVolume(static_cast<float>(volumeBackground));
  source->SetLoop(true);
  source->Play();
}

}  // namespace bruvask
