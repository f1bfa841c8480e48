// The sound effects, the store that keeps every clip alive for the whole process,
// and the effect source pool. Effects are short and soft-edged: filtered noise for
// air and impacts, sine and triangle tones for chimes, squares only behind a filter.
#include "content/sounds.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "content/music.h"
#include "content/sound_shaping.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "game/state/modules.h"

namespace content {

namespace {
using bruvask::AudioClipRef;
using bruvask::Modules;
using engine::AudioClipPtr;
using engine::Waveform;
using sound::Bell;
using sound::Buffer;
using sound::Env;
using sound::FinishEffect;
using sound::Pass;
using sound::Silence;
using sound::Tone;

// Note frequencies the chimes use.
constexpr float kG5 = 783.99f, kB5 = 987.77f;
constexpr float kC6 = 1046.5f, kD6 = 1174.66f, kE6 = 1318.51f, kG6 = 1567.98f, kA6 = 1760.0f, kB6 = 1975.53f;
constexpr float kC7 = 2093.0f, kD7 = 2349.32f, kE7 = 2637.02f, kG7 = 3135.96f, kB7 = 3951.07f;

// Air pushed aside: noise through a band-pass whose centre slides from one pitch to another.
Buffer Whoosh(float held, engine::Envelope env, float fromHz, float toHz, float q, uint32_t seed) {
  Buffer b = Silence(held + env.release);
  sound::Add(b, 0, sound::Noise(held, env, 0.8f, seed));
  sound::Sweep(b, Pass::Band, fromHz, toHz, q);
  return b;
}

// A short noise burst through a fixed filter: the grit of impacts and clicks.
Buffer Burst(float seconds, Pass pass, float hz, uint32_t seed, float q = 0.7071f) {
  Buffer b = Silence(seconds);
  sound::Add(b, 0, sound::Noise(seconds, Env(0.0005f, seconds - 0.0005f, 0, 0), 0.8f, seed));
  sound::Filter(b, pass, hz, q);
  return b;
}

AudioClipPtr SwipeMove() {
  return FinishEffect("audioSwipeMove", Whoosh(0.12f, Env(0.06f, 0.06f, 0.35f, 0.08f), 700, 2400, 1.6f, 11), 0.35f);
}

// Up: brighter and rising, with a faint tone that rises with it.
AudioClipPtr SwipeUp() {
  Buffer b = Whoosh(0.16f, Env(0.05f, 0.09f, 0.4f, 0.1f), 450, 3600, 2.2f, 12);
  sound::Add(b, 0, Tone(Waveform::Sine, 380, 900, 0.14f, Env(0.02f, 0.1f, 0.3f, 0.06f), 0.05f));
  return FinishEffect("audioSwipeUp", std::move(b), 0.35f);
}

// Down: falling, ending on a soft landing thump.
AudioClipPtr SwipeDown() {
  Buffer b = Whoosh(0.16f, Env(0.03f, 0.1f, 0.45f, 0.1f), 3200, 380, 2.0f, 13);
  sound::Add(b, 0.17f, Tone(Waveform::Sine, 180, 60, 0.08f, Env(0.002f, 0.07f, 0.2f, 0.06f), 0.15f));
  return FinishEffect("audioSwipeDown", std::move(b), 0.39f);
}

AudioClipPtr Button() {
  Buffer b = Silence(0.07f);
  sound::Add(b, 0, Tone(Waveform::Sine, 2100, 1500, 0.012f, Env(0.0005f, 0.012f, 0.25f, 0.04f), 0.5f));
  sound::Add(b, 0, Tone(Waveform::Triangle, 4200, 3000, 0.008f, Env(0.0005f, 0.008f, 0.1f, 0.02f), 0.15f));
  sound::Mix(b, Burst(0.004f, Pass::High, 2500, 21), 0, 0.5f);
  return FinishEffect("audioButton", std::move(b), 0.42f);
}

AudioClipPtr TapPlay() {
  Buffer b = Silence(0.9f);
  Bell(b, 0, kE6, 0.5f, 1);
  Bell(b, 0.08f, kB6, 0.55f, 0.8f);
  Bell(b, 0.16f, kE7, 0.6f, 0.5f);
  return FinishEffect("audioTapPlay", std::move(b), 0.45f);
}

// A referee's pea whistle: the fast trill is the pea rattling; a short and a long blast.
AudioClipPtr PoStart() {
  Buffer b = Silence(0.7f);
  Buffer breath = Silence(0.7f);
  auto blast = [&](float at, float held) {
    engine::SynthSound s = Tone(Waveform::Sine, 2150, 2350, held, Env(0.012f, 0.03f, 0.85f, 0.05f), 0.5f);
    s.vibratoHz = 26;
    s.vibratoSemitones = 0.7f;
    sound::Add(b, at, s);
    s.startHz *= 2;
    s.endHz *= 2;
    s.volume = 0.06f;
    sound::Add(b, at, s);
    sound::Add(breath, at, sound::Noise(held, Env(0.01f, 0.03f, 0.7f, 0.05f), 0.5f, 41));
  };
  blast(0, 0.12f);
  blast(0.2f, 0.38f);
  sound::Filter(breath, Pass::Band, 2300, 3);
  sound::Mix(b, breath, 0, 0.5f);
  return FinishEffect("audioPoStart", std::move(b), 0.35f);
}

// The camera swings into the start: an upward whoop riding a whoosh.
AudioClipPtr Surprise() {
  Buffer b = Silence(0.5f);
  const engine::Envelope env = Env(0.01f, 0.1f, 0.7f, 0.12f);
  sound::Add(b, 0, Tone(Waveform::Sine, 260, 780, 0.22f, env, 0.5f));
  sound::Add(b, 0, Tone(Waveform::Triangle, 520, 1560, 0.22f, env, 0.12f));
  sound::Mix(b, Whoosh(0.2f, Env(0.05f, 0.1f, 0.4f, 0.1f), 600, 3000, 1.5f, 51), 0, 0.35f);
  return FinishEffect("audioSurprise", std::move(b), 0.42f);
}

AudioClipPtr ShowMessage() {
  Buffer b = Silence(0.45f);
  sound::Add(b, 0, Tone(Waveform::Sine, 480, 960, 0.04f, Env(0.002f, 0.04f, 0.3f, 0.06f), 0.5f));
  Bell(b, 0.05f, kG6, 0.3f, 0.6f);
  return FinishEffect("audioShowMessage", std::move(b), 0.39f);
}

// A jetpack lighting: a roar that opens up, a rumble under it and a rising drone.
AudioClipPtr Rocket() {
  Buffer roar = Silence(1.3f);
  sound::Add(roar, 0, sound::Noise(0.9f, Env(0.06f, 0.2f, 0.7f, 0.4f), 0.8f, 31));
  sound::Sweep(roar, Pass::Low, 350, 2800, 0.9f);
  Buffer rumble = Silence(1.3f);
  sound::Add(rumble, 0, sound::Noise(0.9f, Env(0.02f, 0.2f, 0.8f, 0.4f), 0.8f, 32));
  sound::Filter(rumble, Pass::Low, 160, 0.9f);
  Buffer drone = Silence(1.3f);
  sound::Add(drone, 0, Tone(Waveform::Saw, 90, 260, 0.9f, Env(0.1f, 0.2f, 0.7f, 0.3f), 0.4f));
  sound::Filter(drone, Pass::Low, 900);
  Buffer b = Silence(1.3f);
  sound::SetRms(roar, 0.2f);
  sound::SetRms(rumble, 0.15f);
  sound::SetRms(drone, 0.06f);
  sound::Mix(b, roar);
  sound::Mix(b, rumble);
  sound::Mix(b, drone);
  return FinishEffect("audioRocket", std::move(b), 0.49f);
}

// A zip line: the clack of the hook, then a whizzing hiss and a thin metal whine.
AudioClipPtr Cable() {
  Buffer b = Silence(1.1f);
  sound::Mix(b, Burst(0.012f, Pass::High, 1500, 61), 0, 0.6f);
  sound::Add(b, 0, Tone(Waveform::Sine, 900, 700, 0.03f, Env(0.001f, 0.03f, 0, 0), 0.3f));
  Buffer zip = Silence(1.0f);
  sound::Add(zip, 0, sound::Noise(0.7f, Env(0.08f, 0.2f, 0.6f, 0.3f), 0.8f, 62));
  sound::Sweep(zip, Pass::Band, 3200, 1900, 5);
  sound::SetRms(zip, 0.12f);
  sound::Mix(b, zip, 0.02f);
  engine::SynthSound whine = Tone(Waveform::Sine, 1500, 1100, 0.7f, Env(0.1f, 0.2f, 0.5f, 0.3f), 0.12f);
  whine.vibratoHz = 9;
  whine.vibratoSemitones = 0.25f;
  sound::Add(b, 0.02f, whine);
  return FinishEffect("audioCable", std::move(b), 0.42f);
}

// A spring: a wobbling upward slide over a small thump.
AudioClipPtr Trampoline() {
  Buffer b = Silence(0.7f);
  const engine::Envelope env = Env(0.004f, 0.12f, 0.6f, 0.2f);
  engine::SynthSound spring = Tone(Waveform::Sine, 150, 480, 0.45f, env, 0.55f);
  spring.vibratoHz = 14;
  spring.vibratoSemitones = 1.2f;
  sound::Add(b, 0, spring);
  spring.wave = Waveform::Triangle;
  spring.startHz *= 2;
  spring.endHz *= 2;
  spring.volume = 0.12f;
  sound::Add(b, 0, spring);
  sound::Add(b, 0, Tone(Waveform::Sine, 120, 60, 0.05f, Env(0.002f, 0.05f, 0, 0), 0.4f));
  return FinishEffect("audioTrapoline", std::move(b), 0.49f);
}

// The screen cracks: a sharp crack, gritty crunch, then shards tinkling away.
AudioClipPtr BrokenGlass() {
  Buffer b = Silence(1.0f);
  sound::Mix(b, Burst(0.05f, Pass::High, 1800, 71), 0, 0.9f);
  Buffer crunch = Silence(0.35f);
  sound::Add(crunch, 0, sound::Noise(0.25f, Env(0.002f, 0.1f, 0.2f, 0.1f), 0.8f, 72));
  sound::Filter(crunch, Pass::Band, 4000, 1.5f);
  sound::Mix(b, crunch, 0, 0.5f);
  struct Shard {
    float at, hz, ring, gain;
  };
  constexpr Shard kShards[] = {
      {0.00f, 4186, 0.25f, 0.7f},  {0.03f, 5274, 0.20f, 0.5f},  {0.07f, 3520, 0.30f, 0.6f}, {0.12f, 6272, 0.15f, 0.4f},
      {0.18f, 4699, 0.22f, 0.45f}, {0.26f, 3951, 0.25f, 0.4f},  {0.35f, 5588, 0.15f, 0.3f}, {0.45f, 4435, 0.20f, 0.28f},
      {0.57f, 6645, 0.12f, 0.2f},  {0.70f, 5000, 0.15f, 0.15f},
  };
  for (const Shard& s : kShards) {
    sound::Add(b, s.at, Tone(Waveform::Sine, s.hz, s.hz * 0.99f, 0.005f, Env(0.0005f, 0.005f, 0.35f, s.ring), 0.4f), 1,
               s.gain);
    sound::Add(
        b, s.at,
        Tone(Waveform::Sine, s.hz * 1.5f, s.hz * 1.49f, 0.004f, Env(0.0005f, 0.004f, 0.3f, s.ring * 0.6f), 0.15f), 1,
        s.gain);
  }
  return FinishEffect("audioBrokenGlass", std::move(b), 0.45f);
}

// Back in the run: a swelling chord under a quick rising arpeggio and a shimmer.
AudioClipPtr ParReborn() {
  Buffer b = Silence(1.3f);
  const engine::Envelope swell = Env(0.25f, 0.2f, 0.7f, 0.4f);
  sound::Add(b, 0, Tone(Waveform::Triangle, 261.63f, 261.63f, 0.6f, swell, 0.2f));
  sound::Add(b, 0, Tone(Waveform::Triangle, 392.0f, 392.0f, 0.6f, swell, 0.15f));
  constexpr float kArp[] = {523.25f, 659.26f, kG5, kC6, kE6, kG6};
  for (int i = 0; i < 6; ++i) Bell(b, 0.06f * static_cast<float>(i), kArp[i], 0.5f, 0.6f);
  engine::SynthSound shimmer = Tone(Waveform::Sine, kC7, kC7, 0.5f, Env(0.2f, 0.1f, 0.6f, 0.3f), 0.06f);
  shimmer.vibratoHz = 12;
  shimmer.vibratoSemitones = 0.5f;
  sound::Add(b, 0.2f, shimmer);
  return FinishEffect("audioParReborn", std::move(b), 0.45f);
}

// The hoverboard breaks: a buzzy power-down with a puff.
AudioClipPtr ParColSkis() {
  Buffer buzz = Silence(0.7f);
  engine::SynthSound s = Tone(Waveform::Square, 880, 130, 0.45f, Env(0.004f, 0.1f, 0.6f, 0.18f), 0.35f);
  s.duty = 0.3f;
  sound::Add(buzz, 0, s);
  sound::Sweep(buzz, Pass::Low, 3500, 500, 0.9f);
  Buffer b = Silence(0.7f);
  sound::Mix(b, buzz);
  sound::Mix(b, Burst(0.15f, Pass::Low, 900, 81), 0, 0.8f);
  sound::Add(b, 0, Tone(Waveform::Sine, 220, 70, 0.4f, Env(0.005f, 0.2f, 0.4f, 0.15f), 0.3f));
  return FinishEffect("audioParColSkis", std::move(b), 0.42f);
}

// The two-note coin: a short step up to a ringing note, square tones softened by a filter.
Buffer CoinNotes() {
  Buffer b = Silence(0.45f);
  sound::Add(b, 0, Tone(Waveform::Square, kB5, kB5, 0.07f, Env(0.002f, 0.05f, 0.6f, 0.01f), 0.35f));
  sound::Add(b, 0.07f, Tone(Waveform::Square, kE6, kE6, 0.05f, Env(0.002f, 0.05f, 0.5f, 0.3f), 0.35f));
  sound::Filter(b, Pass::Low, 5000);
  return b;
}

AudioClipPtr Coin() { return FinishEffect("audioCoin", CoinNotes(), 0.39f); }

AudioClipPtr BonusText() {
  Buffer b = CoinNotes();
  Bell(b, 0.12f, kE7, 0.2f, 0.35f);
  Bell(b, 0.17f, kB7, 0.2f, 0.3f);
  return FinishEffect("audioBonusText", std::move(b), 0.42f);
}

AudioClipPtr EatBonusBox() {
  Buffer b = Silence(0.8f);
  sound::Add(b, 0, Tone(Waveform::Sine, 300, 700, 0.04f, Env(0.002f, 0.04f, 0.3f, 0.05f), 0.4f));
  constexpr float kSparkle[] = {kG6, kB6, kD7, kG7, kB7};
  for (int i = 0; i < 5; ++i) Bell(b, 0.03f + 0.035f * static_cast<float>(i), kSparkle[i], 0.3f, 0.5f);
  return FinishEffect("audioEatBonusBox", std::move(b), 0.43f);
}

// The lid thumps open, sparkles run up, and a bright chord rings out.
AudioClipPtr OpenBox() {
  Buffer b = Silence(1.6f);
  sound::Add(b, 0, Tone(Waveform::Sine, 170, 80, 0.08f, Env(0.002f, 0.08f, 0.2f, 0.08f), 0.6f));
  sound::Mix(b, Burst(0.06f, Pass::Low, 700, 91), 0, 0.6f);
  constexpr float kRun[] = {kC6, kD6, kE6, kG6, kA6, kC7, kD7, kE7};
  for (int i = 0; i < 8; ++i) Bell(b, 0.12f + 0.04f * static_cast<float>(i), kRun[i], 0.25f, 0.45f);
  for (float hz : {kC6, kE6, kG6, kC7}) Bell(b, 0.5f, hz, 0.8f, 0.5f);
  return FinishEffect("audioOpenBox", std::move(b), 0.45f);
}

// A purchase: two quick coin chimes, a fourth apart, over a soft register click.
AudioClipPtr BuyItem() {
  Buffer b = Silence(0.5f);
  sound::Mix(b, Burst(0.01f, Pass::High, 1800, 101), 0, 0.4f);
  Bell(b, 0.0f, kB5, 0.2f, 0.45f);
  Bell(b, 0.07f, kE6, 0.3f, 0.5f);
  return FinishEffect("audioBuyItem", std::move(b), 0.42f);
}

// A refusal: a low two-note buzz falling, short enough not to scold.
AudioClipPtr Refuse() {
  Buffer b = Silence(0.34f);
  sound::Add(b, 0, Tone(Waveform::Square, 220, 200, 0.08f, Env(0.003f, 0.05f, 0.4f, 0.04f), 0.12f));
  sound::Add(b, 0.12f, Tone(Waveform::Square, 165, 140, 0.1f, Env(0.003f, 0.06f, 0.4f, 0.06f), 0.12f));
  Filter(b, Pass::Low, 1400);
  return FinishEffect("audioRefuse", std::move(b), 0.36f);
}

// A prize shown: a rising major arpeggio ending on a held, shimmering chord.
AudioClipPtr Prize() {
  Buffer b = Silence(1.2f);
  constexpr float kUp[] = {kG5, kC6, kE6, kG6};
  for (int i = 0; i < 4; ++i) Bell(b, 0.06f * static_cast<float>(i), kUp[i], 0.3f, 0.42f);
  for (float hz : {kC6, kE6, kG6, kC7}) Bell(b, 0.26f, hz, 0.7f, 0.36f);
  return FinishEffect("audioPrize", std::move(b), 0.44f);
}

// The chaser's siren in two chirps: rising when it closes in, falling away when it drops back.
Buffer Chirps(float fromHz, float toHz, float secondPitch, float secondGain) {
  Buffer b = Silence(0.6f);
  const engine::Envelope env = Env(0.01f, 0.05f, 0.85f, 0.05f);
  auto chirp = [&](float at, float pitch, float gain) {
    sound::Add(b, at, Tone(Waveform::Sine, fromHz, toHz, 0.15f, env, 0.5f), pitch, gain);
    sound::Add(b, at, Tone(Waveform::Triangle, fromHz * 2, toHz * 2, 0.15f, env, 0.1f), pitch, gain);
  };
  chirp(0, 1, 1);
  chirp(0.24f, secondPitch, secondGain);
  return b;
}

AudioClipPtr PoNear() { return FinishEffect("audioPoNear", Chirps(620, 1240, 1, 1), 0.42f); }
AudioClipPtr PoFar() { return FinishEffect("audioPoFar", Chirps(1240, 620, 0.85f, 0.55f), 0.35f); }

// A stumble: a soft low thud.
AudioClipPtr Collider() {
  Buffer b = Silence(0.35f);
  sound::Add(b, 0, Tone(Waveform::Sine, 150, 48, 0.1f, Env(0.002f, 0.1f, 0.35f, 0.15f), 0.7f));
  sound::Mix(b, Burst(0.06f, Pass::Low, 600, 101), 0, 1.5f);
  sound::Add(b, 0, Tone(Waveform::Triangle, 260, 170, 0.05f, Env(0.002f, 0.05f, 0.2f, 0.05f), 0.15f));
  return FinishEffect("audioCollider", std::move(b), 0.56f);
}

// A crash: a heavy boom, a burst that darkens as it fades, a metal clang and debris.
AudioClipPtr ColliderDie() {
  Buffer b = Silence(1.4f);
  sound::Add(b, 0, Tone(Waveform::Sine, 120, 36, 0.25f, Env(0.002f, 0.15f, 0.5f, 0.4f), 0.7f));
  Buffer burst = Silence(1.2f);
  sound::Add(burst, 0, sound::Noise(0.25f, Env(0.001f, 0.12f, 0.4f, 0.8f), 0.8f, 111));
  sound::Sweep(burst, Pass::Low, 6000, 250, 0.8f);
  sound::Mix(b, burst, 0, 1.2f);
  struct Partial {
    float hz, ring, volume;
  };
  constexpr Partial kClang[] = {
      {420, 0.6f, 0.35f}, {663, 0.5f, 0.28f}, {987, 0.4f, 0.2f}, {1290, 0.3f, 0.14f}, {1760, 0.25f, 0.1f}};
  for (const Partial& p : kClang)
    sound::Add(b, 0.005f, Tone(Waveform::Sine, p.hz, p.hz * 0.98f, 0.01f, Env(0.001f, 0.01f, 0.5f, p.ring), p.volume));
  struct Debris {
    float at, gain;
  };
  constexpr Debris kDebris[] = {{0.28f, 0.35f}, {0.41f, 0.25f}, {0.52f, 0.3f}, {0.7f, 0.15f}};
  uint32_t seed = 112;
  for (const Debris& d : kDebris) sound::Mix(b, Burst(0.02f, Pass::High, 1500, seed++), d.at, d.gain);
  return FinishEffect("audioColliderDie", std::move(b), 0.56f);
}

// The hoverboard powers up: a wide rising sweep that lands on a sparkle.
AudioClipPtr UpSkis() {
  Buffer b = Silence(1.0f);
  const engine::Envelope env = Env(0.02f, 0.1f, 0.8f, 0.15f);
  engine::SynthSound rise = Tone(Waveform::Triangle, 220, 1760, 0.55f, env, 0.4f);
  rise.vibratoHz = 7;
  rise.vibratoSemitones = 0.3f;
  sound::Add(b, 0, rise);
  Buffer under = Silence(1.0f);
  engine::SynthSound buzz = Tone(Waveform::Square, 110, 880, 0.55f, Env(0.02f, 0.1f, 0.7f, 0.15f), 0.15f);
  buzz.duty = 0.25f;
  sound::Add(under, 0, buzz);
  sound::Filter(under, Pass::Low, 2500);
  sound::Mix(b, under);
  sound::Mix(b, Whoosh(0.4f, Env(0.1f, 0.2f, 0.5f, 0.15f), 500, 4000, 1.5f, 121), 0, 0.3f);
  Bell(b, 0.5f, kE7, 0.3f, 0.4f);
  Bell(b, 0.56f, kB7, 0.3f, 0.3f);
  return FinishEffect("audioUpSkis", std::move(b), 0.45f);
}

// A power-up runs out: a short falling glide under two soft bells stepping down.
AudioClipPtr EndItem() {
  Buffer b = Silence(0.6f);
  engine::SynthSound fall = Tone(Waveform::Triangle, 1320, 330, 0.32f, Env(0.01f, 0.08f, 0.6f, 0.12f), 0.35f);
  fall.vibratoHz = 9;
  fall.vibratoSemitones = 0.2f;
  sound::Add(b, 0, fall);
  sound::Mix(b, Whoosh(0.3f, Env(0.04f, 0.1f, 0.4f, 0.12f), 3000, 400, 1.5f, 131), 0, 0.25f);
  Bell(b, 0.02f, kB6, 0.25f, 0.35f);
  Bell(b, 0.14f, kE6, 0.3f, 0.3f);
  return FinishEffect("audioEndItem", std::move(b), 0.4f);
}

// A vehicle horn: two square tones a third apart, rounded off by a filter.
AudioClipPtr Horn() {
  Buffer b = Silence(0.5f);
  const engine::Envelope env = Env(0.01f, 0.05f, 0.9f, 0.05f);
  sound::Add(b, 0, Tone(Waveform::Square, 392, 392, 0.4f, env, 0.3f));
  sound::Add(b, 0, Tone(Waveform::Square, 494, 494, 0.4f, env, 0.3f));
  sound::Filter(b, Pass::Low, 2200);
  return FinishEffect("audioHorn", std::move(b), 0.39f);
}

// A mission item or a letter counted: two quick bell notes, a fifth apart.
AudioClipPtr MissionStep() {
  Buffer b = Silence(0.5f);
  Bell(b, 0, kE6, 0.25f, 0.45f);
  Bell(b, 0.07f, kB6, 0.3f, 0.4f);
  return FinishEffect("audioMissionStep", std::move(b), 0.4f);
}

// A mission or a challenge paid: a bright arpeggio up to a held sparkle.
AudioClipPtr MissionBonus() {
  Buffer b = Silence(1.2f);
  const float notes[] = {kC6, kE6, kG6, kC7};
  for (int i = 0; i < 4; ++i) Bell(b, 0.09f * static_cast<float>(i), notes[i], 0.45f, 0.4f);
  Bell(b, 0.4f, kE7, 0.6f, 0.3f);
  Bell(b, 0.4f, kG7, 0.6f, 0.22f);
  return FinishEffect("audioMissionBonus", std::move(b), 0.45f);
}

struct SoundEntry {
  const char* name;
  AudioClipRef* field;  // null: not a Modules field
  AudioClipPtr (*make)();
  const MusicLoop* loop;  // a music loop, made a piece at a time; null for an effect
};

constexpr MusicLoop kMainLoop = MusicLoop::Main;
constexpr MusicLoop kBonusLoop = MusicLoop::BonusRoad;

// Every clip and the Modules field it goes to; FindSound looks clips up by name. The
// loading scene makes them in this order.
const SoundEntry kSounds[] = {
    {"audioCollider", &Modules::audioCollider, Collider, nullptr},
    {"audioColliderDie", &Modules::audioColliderDie, ColliderDie, nullptr},
    {"audioSurprise", &Modules::audioSurprise, Surprise, nullptr},
    {"audioShowMessage", &Modules::audioShowMessage, ShowMessage, nullptr},
    {"audioRocket", &Modules::audioRocket, Rocket, nullptr},
    {"audioCable", &Modules::audioCable, Cable, nullptr},
    {"audioTrapoline", &Modules::audioTrapoline, Trampoline, nullptr},
    {"audioBrokenGlass", &Modules::audioBrokenGlass, BrokenGlass, nullptr},
    {"audioParReborn", &Modules::audioParReborn, ParReborn, nullptr},
    {"audioParColSkis", &Modules::audioParColSkis, ParColSkis, nullptr},
    {"audioBonusText", &Modules::audioBonusText, BonusText, nullptr},
    {"audioEatBonusBox", &Modules::audioEatBonusBox, EatBonusBox, nullptr},
    {"audioPoStart", &Modules::audioPoStart, PoStart, nullptr},
    {"audioPoNear", &Modules::audioPoNear, PoNear, nullptr},
    {"audioPoFar", &Modules::audioPoFar, PoFar, nullptr},
    {"audioBackgrond", &Modules::audioBackgrond, MakeMusicLoop, &kMainLoop},
    {"audioRoadBonus", &Modules::audioRoadBonus, MakeBonusRoadLoop, &kBonusLoop},
    {"audioButton", &Modules::audioButton, Button, nullptr},
    {"audioTapPlay", &Modules::audioTapPlay, TapPlay, nullptr},
    {"audioOpenBox", &Modules::audioOpenBox, OpenBox, nullptr},
    {"audioBuyItem", &Modules::audioBuyItem, BuyItem, nullptr},
    {"audioRefuse", &Modules::audioRefuse, Refuse, nullptr},
    {"audioPrize", &Modules::audioPrize, Prize, nullptr},
    {"audioSwipeMove", &Modules::audioSwipeMove, SwipeMove, nullptr},
    {"audioSwipeUp", &Modules::audioSwipeUp, SwipeUp, nullptr},
    {"audioSwipeDown", &Modules::audioSwipeDown, SwipeDown, nullptr},
    {"audioUpSkis", &Modules::audioUpSkis, UpSkis, nullptr},
    {"audioEndItem", &Modules::audioEndItem, EndItem, nullptr},
    {"audioMissionStep", &Modules::audioMissionStep, MissionStep, nullptr},
    {"audioMissionBonus", &Modules::audioMissionBonus, MissionBonus, nullptr},
    {"audioCoin", nullptr, Coin, nullptr},
    {"audioHorn", nullptr, Horn, nullptr},
};
constexpr size_t kSoundCount = sizeof(kSounds) / sizeof(kSounds[0]);

// What making one effect counts for against a loop's work: effects are layered,
// swept and filtered, and each takes about as long as 600,000 frames of a plain note.
constexpr size_t kEffectWork = 600000;

// The clips, made on first use or by the loading scene's steps, kept until the
// process ends: sources anywhere may hold their pointers.
struct Store {
  AudioClipPtr clips[kSoundCount];
  size_t next = 0;                       // the first clip the steps have not passed
  std::unique_ptr<MusicLoopMaker> loop;  // the loop at `next`, while it is being made
  size_t work[kSoundCount] = {};         // what making each clip takes
  size_t total = 0;                      // and all of them

  Store() {
    for (size_t i = 0; i < kSoundCount; ++i) {
      work[i] = kSounds[i].loop ? MusicLoopMaker(*kSounds[i].loop).TotalWork() : kEffectWork;
      total += work[i];
    }
  }
};

Store& TheStore() {
  static Store store;
  return store;
}

void Publish(size_t i) {
  if (kSounds[i].field) *kSounds[i].field = TheStore().clips[i].get();
}

// Makes clip i now if it is not made yet; a loop that is part made is finished.
const AudioClipPtr& MakeNow(size_t i) {
  Store& st = TheStore();
  if (!st.clips[i]) {
    if (st.loop && st.next == i) {
      st.loop->Step(std::numeric_limits<size_t>::max());
      st.clips[i] = st.loop->TakeClip();
      st.loop.reset();
    } else {
      st.clips[i] = kSounds[i].make();
    }
  }
  return st.clips[i];
}

size_t WorkDone() {
  const Store& st = TheStore();
  size_t done = st.loop ? st.loop->WorkDone() : 0;
  for (size_t i = 0; i < kSoundCount; ++i)
    if (st.clips[i]) done += st.work[i];
  return done;
}

// The world's pool if it already has one (an earlier load, kept across scenes).
engine::GameObject* FindPool(engine::World& world) {
  for (engine::GameObject* root : world.Roots())
    if (root->Name() == kAudioPoolName && root->GetComponent<engine::AudioSource>()) return root;
  return nullptr;
}
}  // namespace

void StartSounds(engine::World& world) {
  for (size_t i = 0; i < kSoundCount; ++i)
    if (TheStore().clips[i]) Publish(i);
  engine::GameObject* pool = FindPool(world);
  if (!pool) {
    pool = world.CreateObject(kAudioPoolName);
    world.DontDestroyOnLoad(pool);
    for (int i = 0; i < kAudioPoolSize; ++i) pool->AddComponent<engine::AudioSource>();
  }
  Modules::audioSource.clear();
  for (engine::AudioSource* s : pool->GetComponents<engine::AudioSource>()) Modules::audioSource.emplace_back(s);
}

bool MakeSoundsUpTo(float share) {
  Store& st = TheStore();
  const size_t target =
      share >= 1 ? st.total : static_cast<size_t>(std::max(0.0f, share) * static_cast<float>(st.total));
  size_t done = WorkDone();
  // Clips made early by FindSound are passed over as they come.
  while (st.next < kSoundCount && (done < target || st.clips[st.next])) {
    const size_t i = st.next;
    if (!st.clips[i] && kSounds[i].loop) {
      if (!st.loop) st.loop = std::make_unique<MusicLoopMaker>(*kSounds[i].loop);
      const size_t before = st.loop->WorkDone();
      if (!st.loop->Step(target - done)) {
        done += st.loop->WorkDone() - before;
        continue;
      }
    }
    MakeNow(i);
    Publish(i);
    ++st.next;
    done = WorkDone();
  }
  if (st.next < kSoundCount) return false;
  for (size_t i = 0; i < kSoundCount; ++i) Publish(i);
  return true;
}

float SoundsMadeShare() {
  const Store& st = TheStore();
  return st.total ? static_cast<float>(WorkDone()) / static_cast<float>(st.total) : 1.0f;
}

void LoadSounds(engine::World& world) {
  MakeSoundsUpTo(1);
  StartSounds(world);
}

const engine::AudioClip* FindSound(std::string_view name) {
  for (size_t i = 0; i < kSoundCount; ++i)
    if (name == kSounds[i].name) return MakeNow(i).get();
  return nullptr;
}

}  // namespace content
