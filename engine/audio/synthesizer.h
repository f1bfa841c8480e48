// Sounds made in code: tones, pitch sweeps and noise shaped by an envelope.
// Content builds every effect and the music from these; nothing is recorded.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Attack to full level, decay to the sustain level, held there until the note is
// released, then a linear release to silence.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.08f;
  // Level at t seconds into a note held for `held` seconds. Inline: the synthesizer
  // asks it for every sample.
  float Level(float t, float held) const {
    auto rising = [&](float x) {
      if (x < 0) return 0.0f;
      if (x < attack) return x / attack;
      if (x < attack + decay) return 1.0f - (1.0f - sustain) * (x - attack) / decay;
      return sustain;
    };
    if (t < held) return rising(t);
    const float from = rising(held);
    if (release <= 0) return 0;
    const float r = 1.0f - (t - held) / release;
    return r > 0 ? from * r : 0.0f;
  }
};

struct SynthSound {
  Waveform wave = Waveform::Sine;
  float startHz = 440;
  float endHz = 440;      // the pitch slides (evenly in octaves) from start to end over the held time
  float duration = 0.2f;  // held time; the release follows
  Envelope envelope;
  float volume = 0.5f;
  float duty = 0.5f;  // square: the part of each cycle spent high
  float vibratoHz = 0;
  float vibratoSemitones = 0;
  uint32_t seed = 1;  // noise: the same seed makes the same noise
  // For noise, the pitch is how often a new random level is drawn.
  float Length() const { return duration + envelope.release; }
};

class Synthesizer {
 public:
  explicit Synthesizer(int sampleRate = 22050) : sampleRate_(sampleRate > 0 ? sampleRate : 22050) {}
  int SampleRate() const { return sampleRate_; }

  // Adds the sound into out from frame `at`; what runs past the end is dropped, or
  // wrapped to the start when `wrap` (for seamless loops). pitchScale multiplies
  // both ends of the sweep.
  void RenderInto(std::span<float> out, size_t at, const SynthSound& sound, float pitchScale = 1,
                  float gain = 1, bool wrap = false) const;

  std::shared_ptr<AudioClip> Make(std::string name, const SynthSound& sound) const;
  // Several sounds, each from its own start time (seconds), mixed into one clip.
  struct Layer {
    float start = 0;
    SynthSound sound;
  };
  std::shared_ptr<AudioClip> Make(std::string name, std::span<const Layer> layers) const;

 private:
  int sampleRate_;
};

}  // namespace engine
