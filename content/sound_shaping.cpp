// Filters, echo and levels for the synthesized sounds.
#include "content/sound_shaping.h"

#include <algorithm>
#include <cmath>

#include "content/sounds.h"
#include "engine/core/math.h"

namespace content::sound {

namespace {
// A state-variable filter in its trapezoidal form: stable at any cutoff, even while
// the cutoff moves every sample, which the sweeps need.
class Svf {
 public:
  void Set(float hz, float q) {
    const float nyquistSafe = 0.45f * static_cast<float>(kSoundRate);
    const float g = std::tan(engine::kPi * std::clamp(hz, 10.0f, nyquistSafe) / static_cast<float>(kSoundRate));
    k_ = 1.0f / std::max(q, 0.1f);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  float Run(float v0, Pass pass) {
    const float v3 = v0 - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    switch (pass) {
      case Pass::Low:
        return v2;
      case Pass::Band:
        return k_ * v1;  // unity gain at the centre
      case Pass::High:
        return v0 - k_ * v1 - v2;
    }
    return v0;
  }

 private:
  float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};
}  // namespace

const engine::Synthesizer& Synth() {
  static const engine::Synthesizer synth(kSoundRate);
  return synth;
}

size_t Frames(float seconds) {
  return static_cast<size_t>(std::ceil(std::max(0.0f, seconds) * static_cast<float>(kSoundRate)));
}

Buffer Silence(float seconds) { return Buffer(Frames(seconds), 0.0f); }

engine::Envelope Env(float attack, float decay, float sustain, float release) {
  engine::Envelope e;
  e.attack = attack;
  e.decay = decay;
  e.sustain = sustain;
  e.release = release;
  return e;
}

engine::SynthSound Tone(engine::Waveform wave, float fromHz, float toHz, float held, engine::Envelope env,
                        float volume) {
  engine::SynthSound s;
  s.wave = wave;
  s.startHz = fromHz;
  s.endHz = toHz;
  s.duration = held;
  s.envelope = env;
  s.volume = volume;
  return s;
}

engine::SynthSound Noise(float held, engine::Envelope env, float volume, uint32_t seed) {
  const float everySample = static_cast<float>(kSoundRate);
  engine::SynthSound s = Tone(engine::Waveform::Noise, everySample, everySample, held, env, volume);
  s.seed = seed;
  return s;
}

void Add(Buffer& into, float at, const engine::SynthSound& sound, float pitch, float gain) {
  const size_t start = static_cast<size_t>(std::lround(std::max(0.0f, at) * static_cast<float>(kSoundRate)));
  Synth().RenderInto(into, start, sound, pitch, gain);
}

void Mix(Buffer& into, const Buffer& from, float at, float gain) {
  const size_t start = static_cast<size_t>(std::lround(std::max(0.0f, at) * static_cast<float>(kSoundRate)));
  if (start >= into.size()) return;
  const size_t n = std::min(from.size(), into.size() - start);
  float* out = into.data() + start;
  const float* in = from.data();
  for (size_t i = 0; i < n; ++i) out[i] += gain * in[i];
}

void Bell(Buffer& into, float at, float hz, float ring, float gain) {
  using engine::Waveform;
  // The partials settle at different speeds, which is what makes it ring rather than beep.
  Add(into, at, Tone(Waveform::Sine, hz, hz, 0.05f, Env(0.002f, 0.05f, 0.4f, ring), 0.5f), 1, gain);
  Add(into, at, Tone(Waveform::Sine, hz * 2, hz * 2, 0.03f, Env(0.001f, 0.03f, 0.3f, ring * 0.5f), 0.18f), 1, gain);
  Add(into, at, Tone(Waveform::Sine, hz * 3.01f, hz * 3.01f, 0.02f, Env(0.001f, 0.02f, 0.2f, ring * 0.25f), 0.07f), 1,
      gain);
}

// The loops below index raw pointers: these run over every sample of the music at
// start-up, and unoptimised builds pay dearly for iterator calls.

void Sweep(Buffer& b, Pass pass, float fromHz, float toHz, float q) {
  if (b.empty()) return;
  Svf f;
  float* p = b.data();
  const size_t n = b.size();
  const float octaves = std::log2(std::max(toHz, 1.0f) / std::max(fromHz, 1.0f));
  const float last = static_cast<float>(std::max<size_t>(n - 1, 1));
  for (size_t i = 0; i < n; ++i) {
    f.Set(fromHz * std::exp2(octaves * static_cast<float>(i) / last), q);
    p[i] = f.Run(p[i], pass);
  }
}

void Filter(Buffer& b, Pass pass, float hz, float q) {
  Svf f;
  f.Set(hz, q);
  float* p = b.data();
  for (size_t i = 0, n = b.size(); i < n; ++i) p[i] = f.Run(p[i], pass);
}

void FilterLoop(Buffer& b, Pass pass, float hz, float q) {
  Svf f;
  f.Set(hz, q);
  float* p = b.data();
  const size_t n = b.size();
  // The filters here forget their past within milliseconds, so the loop's last
  // quarter second is all the settling they need.
  for (size_t i = n - std::min(n, Frames(0.25f)); i < n; ++i) f.Run(p[i], pass);
  for (size_t i = 0; i < n; ++i) p[i] = f.Run(p[i], pass);
}

void EchoLoop(Buffer& b, float delaySeconds, float first, float second) {
  if (b.empty()) return;
  const size_t n = b.size();
  const size_t d = Frames(delaySeconds) % n;
  float* out = b.data();
  if (d == 0 || 2 * d >= n) {
    // Repeats as long as the loop itself: read from a copy.
    const Buffer dry = b;
    const float* in = dry.data();
    for (size_t i = 0; i < n; ++i) out[i] += first * in[(i + n - d) % n] + second * in[(i + 2 * (n - d)) % n];
    return;
  }
  // In place: the last two delays' dry samples are kept aside, and the repeats that
  // reach back past the start read the end of the loop, which is still dry.
  const size_t keep = 2 * d;
  Buffer ring(keep);
  for (size_t i = 0; i < n; ++i) {
    const float once = i >= d ? ring[(i - d) % keep] : out[i + n - d];
    const float twice = i >= keep ? ring[i % keep] : out[i + n - keep];
    ring[i % keep] = out[i];
    out[i] += first * once + second * twice;
  }
}

float Peak(const Buffer& b) {
  float top = 0;
  const float* p = b.data();
  for (size_t i = 0, n = b.size(); i < n; ++i) top = std::max(top, std::fabs(p[i]));
  return top;
}

float Rms(const Buffer& b) {
  if (b.empty()) return 0;
  double sum = 0;
  const float* p = b.data();
  for (size_t i = 0, n = b.size(); i < n; ++i) sum += static_cast<double>(p[i]) * p[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(b.size())));
}

void Scale(Buffer& b, float gain) {
  float* p = b.data();
  for (size_t i = 0, n = b.size(); i < n; ++i) p[i] *= gain;
}

void SetRms(Buffer& b, float rms) {
  const float now = Rms(b);
  if (now > 0) Scale(b, rms / now);
}

engine::AudioClipPtr FinishEffect(std::string name, Buffer b, float peak) {
  size_t end = b.size();
  while (end > 0 && std::fabs(b[end - 1]) < 1e-4f) --end;
  b.resize(end);
  const size_t fadeIn = std::min(b.size(), Frames(0.001f));
  const size_t fadeOut = std::min(b.size(), Frames(0.006f));
  for (size_t i = 0; i < fadeIn; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
  for (size_t i = 0; i < fadeOut; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
  if (const float top = Peak(b); top > 0) Scale(b, peak / top);
  return std::make_shared<engine::AudioClip>(std::move(name), kSoundRate, std::move(b));
}

engine::AudioClipPtr FinishLoop(std::string name, Buffer b, float peak) {
  // A gentle soft limit first: the drum hits stop setting the level alone, so the
  // tune comes through louder at the same peak. It works sample by sample, so the
  // loop point stays as smooth as it was.
  constexpr float kDrive = 1.6f;
  if (const float top = Peak(b); top > 0) {
    const float in = kDrive / top;
    const float out = peak / std::tanh(kDrive);
    float* p = b.data();
    for (size_t i = 0, n = b.size(); i < n; ++i) p[i] = out * std::tanh(in * p[i]);
  }
  return std::make_shared<engine::AudioClip>(std::move(name), kSoundRate, std::move(b));
}

}  // namespace content::sound
