// Building blocks for the game's synthesized sounds: buffers the engine's synthesizer
// renders into, swept filters, a loop-safe filter and echo, and the final trim and
// level that turn a buffer into a clip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synthesizer.h"

namespace content::sound {

using Buffer = std::vector<float>;

// The one synthesizer every sound is made with (at kSoundRate).
const engine::Synthesizer& Synth();
size_t Frames(float seconds);
Buffer Silence(float seconds);

engine::Envelope Env(float attack, float decay, float sustain, float release);
engine::SynthSound Tone(engine::Waveform wave, float fromHz, float toHz, float held, engine::Envelope env,
                        float volume);
// White noise: a new random level every sample.
engine::SynthSound Noise(float held, engine::Envelope env, float volume, uint32_t seed);

// Adds a synthesized sound from `at` seconds; the tail past the buffer is dropped.
void Add(Buffer& into, float at, const engine::SynthSound& sound, float pitch = 1, float gain = 1);
void Mix(Buffer& into, const Buffer& from, float at = 0, float gain = 1);
// A struck, ringing note: a bright start that settles and fades over `ring` seconds.
void Bell(Buffer& into, float at, float hz, float ring, float gain);

enum class Pass { Low, Band, High };
// A resonant filter whose cutoff slides evenly in octaves over the whole buffer.
void Sweep(Buffer& b, Pass pass, float fromHz, float toHz, float q = 0.7071f);
void Filter(Buffer& b, Pass pass, float hz, float q = 0.7071f);
// For a loop: the filter runs round the loop once to settle, so its output joins
// its own start without a seam.
void FilterLoop(Buffer& b, Pass pass, float hz, float q = 0.7071f);
// Two fading repeats, read round the loop so the echo of the end lands on the start.
void EchoLoop(Buffer& b, float delaySeconds, float first, float second);

float Peak(const Buffer& b);
float Rms(const Buffer& b);
void Scale(Buffer& b, float gain);
// Scales so the buffer's RMS level is `rms` (silence stays silent).
void SetRms(Buffer& b, float rms);

// An effect: trims the silent tail, scales to `peak` and fades the first and last
// few milliseconds so it starts and stops without a click.
engine::AudioClipPtr FinishEffect(std::string name, Buffer b, float peak);
// A loop: softly limited and scaled to `peak`, its ends untouched so they keep joining.
engine::AudioClipPtr FinishLoop(std::string name, Buffer b, float peak);

}  // namespace content::sound
