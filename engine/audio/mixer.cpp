// Voice bookkeeping, resampling mix and the time-only advance.
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Plays clips through a fixed pool of voices. Start fills a slot and returns its index with a
// fresh generation number. Stop, SetParams, IsPlaying and Time go back through Find, so a handle
// whose slot has been reused changes nothing and reads as ended. Mix adds the playing voices into
// the output and Advance moves them on in silence, both through Move, which wraps or ends a voice.
// The mutex is not recursive, so Find and Move leave locking to their callers.
VoiceHandle Mixer::Start(const AudioClip* clip, VoiceParams params) {
  if (!clip || clip->FrameCount() == 0) return {};
  std::lock_guard<std::mutex> lock(mutex_);
  Voice* slot = nullptr;
  for (auto& v : voices_)
    if (!v.playing) {
      slot = &v;
      break;
    }
  // With every slot busy, the voice with the lowest start count gives way; its old handle stops
  // matching once the slot takes a new generation.
  if (!slot) {
    slot = &voices_[0];
    for (auto& v : voices_)
      if (v.started < slot->started) slot = &v;
  }
  slot->clip = clip;
  slot->position = 0;
  slot->params = params;
  slot->generation = nextGeneration_++;
  // Generation 0 means no voice, so the counter skips it when it wraps round.
  if (nextGeneration_ == 0) nextGeneration_ = 1;
  slot->started = ++startCount_;
  slot->playing = true;
  return {static_cast<uint32_t>(slot - voices_.data()), slot->generation};
}

Mixer::Voice* Mixer::Find(VoiceHandle h) {
  if (!h.Valid() || h.index >= voices_.size()) return nullptr;
  Voice& v = voices_[h.index];
  return v.generation == h.generation ? &v : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceHandle h) const {
  if (!h.Valid() || h.index >= voices_.size()) return nullptr;
  const Voice& v = voices_[h.index];
  return v.generation == h.generation ? &v : nullptr;
}

void Mixer::Stop(VoiceHandle h) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = Find(h)) v->playing = false;
}

void Mixer::StopAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& v : voices_) v.playing = false;
}

void Mixer::SetParams(VoiceHandle h, VoiceParams params) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = Find(h)) v->params = params;
}

bool Mixer::IsPlaying(VoiceHandle h) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Voice* v = Find(h);
  return v && v->playing;
}

float Mixer::Time(VoiceHandle h) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Voice* v = Find(h);
  // An ended voice still matches its handle until the slot is reused, so finding it is not enough.
  if (!v || !v->playing) return 0;
  return static_cast<float>(v->position / v->clip->SampleRate());
}

int Mixer::PlayingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (const auto& v : voices_) n += v.playing;
  return n;
}

void Mixer::SetMasterVolume(float v) {
  std::lock_guard<std::mutex> lock(mutex_);
  master_ = std::clamp(v, 0.0f, 1.0f);
}

float Mixer::MasterVolume() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return master_;
}

bool Mixer::Move(Voice& v, double frames) {
  const double length = static_cast<double>(v.clip->FrameCount());
  v.position += frames;
  if (v.position < length) return true;
  if (v.params.loop) {
    // In a 1000-frame clip, 998 moved by 5 becomes 1003 and wraps to 3. A move longer than the
    // whole clip also folds back in one go.
    v.position = std::fmod(v.position, length);
    return true;
  }
  v.playing = false;
  return false;
}

void Mixer::Mix(float* out, int frames, int channels, int sampleRate) {
  if (!out || frames <= 0 || channels <= 0) return;
  std::fill(out, out + static_cast<size_t>(frames) * static_cast<size_t>(channels), 0.0f);
  // The buffer is already silent here, and the step below divides by the rate.
  if (sampleRate <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& v : voices_) {
    if (!v.playing) continue;
    const std::span<const float> s = v.clip->Samples();
    const size_t n = s.size();
    const float gain = v.params.volume * master_;
    // Clip frames per output frame: a 22050 Hz clip at pitch 2 into 44100 Hz output steps by 1. A
    // pitch of 0 or less gives 0, so the voice stays where it is.
    const double step = std::max(0.0f, v.params.pitch) * v.clip->SampleRate() / static_cast<double>(sampleRate);
    for (int f = 0; f < frames; ++f) {
      // Linear interpolation between neighbouring frames; a loop reads across its seam.
      const size_t i = static_cast<size_t>(v.position);
      const float frac = static_cast<float>(v.position - static_cast<double>(i));
      const float a = s[i];
      const float b = i + 1 < n ? s[i + 1] : (v.params.loop ? s[0] : 0.0f);
      const float value = (a + (b - a) * frac) * gain;
      float* frame = out + static_cast<size_t>(f) * static_cast<size_t>(channels);
      for (int c = 0; c < channels; ++c) frame[c] += value;
      if (!Move(v, step)) break;
    }
  }
  // Clamped only after all voices are summed, so a loud voice can still be offset by another.
  for (size_t k = 0; k < static_cast<size_t>(frames) * static_cast<size_t>(channels); ++k)
    out[k] = std::clamp(out[k], -1.0f, 1.0f);
}

void Mixer::Advance(double seconds) {
  // Written as a negated test so that NaN returns here too.
  if (!(seconds > 0)) return;
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& v : voices_)
    if (v.playing) Move(v, seconds * std::max(0.0f, v.params.pitch) * v.clip->SampleRate());
}

}  // namespace engine
