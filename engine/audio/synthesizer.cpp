// Oscillators, sweeps, noise and envelopes rendered to PCM.
#include "engine/audio/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Computes sounds sample by sample and adds them into a float buffer. RenderInto works out the
// pitch from the sweep and vibrato, reads the waveform at a running phase, scales it by the
// envelope, then moves the phase on. It neither clears nor clamps, so several sounds can share a
// buffer. Make sizes a buffer to the latest layer end, renders each layer into it and clamps once.
void Synthesizer::RenderInto(std::span<float> out, size_t at, const SynthSound& s, float pitchScale, float gain,
                             bool wrap) const {
  if (out.empty()) return;
  const float sr = static_cast<float>(sampleRate_);
  const size_t frames = static_cast<size_t>(std::ceil(s.Length() * sr));
  const float held = std::max(0.0f, s.duration);
  // The floor keeps the ratio and its logarithm below finite when a frequency is 0 or negative.
  const float f0 = std::max(1e-3f, s.startHz * pitchScale);
  const float f1 = std::max(1e-3f, s.endHz * pitchScale);
  const float octaves = std::log2(f1 / f0);
  // The shifts and xors below would stay at 0 for ever from a seed of 0.
  uint32_t rng = s.seed ? s.seed : 1u;
  auto nextNoise = [&rng] {
    rng ^= rng << 13;
    rng ^= rng >> 17;
    rng ^= rng << 5;
    return static_cast<float>(rng) / 2147483648.0f - 1.0f;
  };
  float noise = nextNoise();
  double phase = 0;
  // Once the sweep is over (or when there is none) the pitch stays put: it is worked
  // out once, the same value the sweep's formula gives there.
  const float settledHz = f0 * std::exp2(octaves);
  const bool sweeps = octaves != 0 && held > 0;
  for (size_t k = 0; k < frames; ++k) {
    size_t index = at + k;
    if (index >= out.size()) {
      if (!wrap) break;
      index %= out.size();
    }
    const float t = static_cast<float>(k) / sr;
    float hz = settledHz;
    // Even in octaves: halfway from 440 to 880 Hz is about 622, not 660.
    if (sweeps && t / held < 1.0f) hz = f0 * std::exp2(octaves * (t / held));
    if (s.vibratoSemitones != 0 && s.vibratoHz > 0)
      hz *= std::exp2(s.vibratoSemitones * std::sin(2 * kPi * s.vibratoHz * t) / 12.0f);
    const float p = static_cast<float>(phase);
    float v = 0;
    switch (s.wave) {
      case Waveform::Sine: v = std::sin(2 * kPi * p); break;
      case Waveform::Square: v = p < s.duty ? 1.0f : -1.0f; break;
      case Waveform::Triangle: v = 4.0f * std::fabs(p - 0.5f) - 1.0f; break;
      case Waveform::Saw: v = 2.0f * p - 1.0f; break;
      case Waveform::Noise: v = noise; break;
    }
    out[index] += v * s.volume * gain * s.envelope.Level(t, held);
    // Adding up phase, rather than multiplying frequency by time, keeps the wave unbroken while
    // the pitch changes.
    phase += hz / sr;
    if (phase >= 1.0) {
      // Drops whole cycles, even several at once. Noise holds its level until this point, so a
      // higher pitch draws new levels more often.
      phase -= std::floor(phase);
      noise = nextNoise();
    }
  }
}

std::shared_ptr<AudioClip> Synthesizer::Make(std::string name, const SynthSound& sound) const {
  const Layer one{0, sound};
  return Make(std::move(name), std::span<const Layer>(&one, 1));
}

std::shared_ptr<AudioClip> Synthesizer::Make(std::string name, std::span<const Layer> layers) const {
  float end = 0;
  for (const auto& l : layers) end = std::max(end, std::max(0.0f, l.start) + l.sound.Length());
  std::vector<float> pcm(static_cast<size_t>(std::ceil(end * static_cast<float>(sampleRate_))), 0.0f);
  for (const auto& l : layers) {
    const size_t at = static_cast<size_t>(std::lround(std::max(0.0f, l.start) * static_cast<float>(sampleRate_)));
    // Without wrap, a frame that rounding pushes past the buffer's end is dropped.
    RenderInto(pcm, at, l.sound);
  }
  for (float& v : pcm) v = std::clamp(v, -1.0f, 1.0f);
  return std::make_shared<AudioClip>(std::move(name), sampleRate_, std::move(pcm));
}

}  // namespace engine
