// The music loops: each part is its own sequencer so it gets its own filter and
// level; the parts are rendered one loop long and summed. Every filter and echo
// reads round the loop, so the sum still joins its own start.
#include "content/music.h"

#include <initializer_list>
#include <string_view>

#include "content/sound_shaping.h"
#include "engine/audio/sequencer.h"

namespace content {

namespace {
using engine::Sequencer;
using engine::SynthSound;
using engine::Waveform;
using sound::Buffer;
using sound::Env;
using sound::Pass;

constexpr int kBeatsPerBar = 4;
constexpr float kLoopPeak = 0.4f;  // the music sits under the effects: one on top still fits below 1

struct Bar {
  int bass;      // MIDI root, octaves 2 to 3
  int chord[3];  // MIDI voicing around middle C
};

// An instrument of the sequencer: whatever it plays, it plays at A4 here.
SynthSound Instrument(Waveform wave, engine::Envelope env, float volume) {
  return sound::Tone(wave, 440, 440, 0.2f, env, volume);
}

SynthSound WithVibrato(SynthSound s, float hz, float semitones) {
  s.vibratoHz = hz;
  s.vibratoSemitones = semitones;
  return s;
}

float Beats(float seconds, float bpm) { return seconds * bpm / 60.0f; }

// A drum hit sounds the same whatever note it is given; A4 keeps it as made.
constexpr int kDrumNote = 69;

// Kick: a fast downward sine sweep. Its length sets how far the sweep falls.
SynthSound Kick() { return sound::Tone(Waveform::Sine, 160, 46, 0.12f, Env(0.001f, 0.11f, 0.0f, 0.02f), 0.8f); }
SynthSound SnareNoise() { return sound::Noise(0.1f, Env(0.001f, 0.09f, 0.0f, 0.03f), 0.45f, 7); }
SynthSound SnareBody() {
  return sound::Tone(Waveform::Triangle, 230, 170, 0.06f, Env(0.001f, 0.06f, 0.0f, 0.02f), 0.3f);
}
SynthSound Hat(float ring) { return sound::Noise(ring, Env(0.0005f, ring, 0.0f, 0.01f), 0.4f, 3); }

struct Part {
  Buffer pcm;
  float level;  // RMS in the mix
};

Buffer Sum(std::initializer_list<Part> parts) {
  Buffer sum;
  for (const Part& p : parts) {
    const float rms = sound::Rms(p.pcm);
    if (rms <= 0) continue;
    if (sum.empty()) sum.assign(p.pcm.size(), 0.0f);
    sound::Mix(sum, p.pcm, 0, p.level / rms);
  }
  return sum;
}

// ---------------------------------------------------------------------------------
// The main loop: C G Am F | C G F G | Am F C G | Am F Dm G.

constexpr float kMainBpm = 124;
constexpr int kMainBars = 16;
constexpr Bar kMainBarsChords[kMainBars] = {
    {48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}},
    {48, {60, 64, 67}}, {43, {59, 62, 67}}, {41, {57, 60, 65}}, {43, {59, 62, 67}},
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {60, 64, 67}}, {43, {59, 62, 67}},
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {50, {57, 62, 65}}, {43, {59, 62, 67}},
};

// One bar of eighths each; "-" holds, "." rests. The last bar's pick-up (D5) leads
// into the first bar's E5.
constexpr std::string_view kMainLead[kMainBars] = {
    "E5 . G5 E5 C6 - G5 .", "D5 . G5 D5 B5 - G5 .", "C5 . E5 C5 A5 - G5 E5", "F5 - A5 - G5 - E5 -",
    "E5 . G5 E5 C6 - D6 .", "B5 - G5 - D5 - G5 -",  "A5 . G5 F5 E5 - C5 .",  "D5 - - - G4 . B4 D5",
    "E5 - A5 - C6 - B5 A5", "A5 - F5 - C6 - A5 -",  "G5 - E5 - C5 - E5 G5",  "D6 - B5 - G5 - - -",
    "C6 - B5 A5 - E5 A5 -", "C6 - A5 - F5 - A5 C6", "D6 - C6 - A5 - F5 -",   "G5 - - - B5 . D5 .",
};

Buffer MainBass() {
  Sequencer s(kMainBpm, kBeatsPerBar, kMainBars);
  const int saw = s.AddInstrument(Instrument(Waveform::Saw, Env(0.004f, 0.15f, 0.45f, 0.05f), 0.35f));
  // Root, root, fifth, root, octave, fifth: a bounce on the eighths.
  constexpr int kRest = -100;
  constexpr int kSteps[8] = {0, kRest, 0, 7, kRest, 0, 12, 7};
  for (int bar = 0; bar < kMainBars; ++bar)
    for (int step = 0; step < 8; ++step)
      if (kSteps[step] != kRest)
        s.AddNote(saw, static_cast<float>(bar * kBeatsPerBar) + 0.5f * static_cast<float>(step), 0.42f,
                  kMainBarsChords[bar].bass + kSteps[step], step == 0 ? 1.0f : 0.8f);
  Buffer b = sound::RenderPart(s);
  sound::FilterLoop(b, Pass::Low, 700, 0.9f);
  return b;
}

Buffer MainStabs() {
  Sequencer s(kMainBpm, kBeatsPerBar, kMainBars);
  const engine::Envelope pluck = Env(0.003f, 0.1f, 0.25f, 0.06f);
  const int soft = s.AddInstrument(Instrument(Waveform::Triangle, pluck, 0.18f));
  const int bright = s.AddInstrument(Instrument(Waveform::Square, pluck, 0.05f));
  for (int bar = 0; bar < kMainBars; ++bar)
    for (int beat = 0; beat < kBeatsPerBar; ++beat)
      for (int note : kMainBarsChords[bar].chord) {
        const float at = static_cast<float>(bar * kBeatsPerBar + beat) + 0.5f;
        s.AddNote(soft, at, 0.3f, note);
        s.AddNote(bright, at, 0.3f, note);
      }
  Buffer b = sound::RenderPart(s);
  sound::FilterLoop(b, Pass::Low, 3000);
  return b;
}

Buffer MainPad() {
  Sequencer s(kMainBpm, kBeatsPerBar, kMainBars);
  const int pad =
      s.AddInstrument(WithVibrato(Instrument(Waveform::Triangle, Env(0.3f, 0.5f, 0.7f, 0.4f), 0.15f), 4.5f, 0.08f));
  for (int bar = 0; bar < kMainBars; ++bar)
    for (int note : kMainBarsChords[bar].chord) s.AddNote(pad, static_cast<float>(bar * kBeatsPerBar), 3.8f, note - 12);
  Buffer b = sound::RenderPart(s);
  sound::FilterLoop(b, Pass::Low, 1800);
  return b;
}

Buffer MainLead() {
  Sequencer s(kMainBpm, kBeatsPerBar, kMainBars);
  const engine::Envelope env = Env(0.008f, 0.12f, 0.65f, 0.07f);
  const int reed = s.AddInstrument(WithVibrato(Instrument(Waveform::Square, env, 0.12f), 5.5f, 0.1f));
  const int flute = s.AddInstrument(WithVibrato(Instrument(Waveform::Triangle, env, 0.25f), 5.5f, 0.1f));
  for (int bar = 0; bar < kMainBars; ++bar) {
    const float at = static_cast<float>(bar * kBeatsPerBar);
    s.AddPattern(reed, kMainLead[bar], at);
    s.AddPattern(flute, kMainLead[bar], at);
  }
  Buffer b = sound::RenderPart(s);
  sound::FilterLoop(b, Pass::Low, 3200);
  sound::EchoLoop(b, 0.75f * 60.0f / kMainBpm, 0.28f, 0.1f);
  return b;
}

Buffer MainKick() {
  Sequencer s(kMainBpm, kBeatsPerBar, kMainBars);
  const int kick = s.AddInstrument(Kick());
  const float len = Beats(0.12f, kMainBpm);
  for (int bar = 0; bar < kMainBars; ++bar) {
    const float at = static_cast<float>(bar * kBeatsPerBar);
    s.AddNote(kick, at, len, kDrumNote);
    s.AddNote(kick, at + 2, len, kDrumNote);
    if (bar % 2 == 1) s.AddNote(kick, at + 2.5f, len, kDrumNote, 0.7f);
  }
  return sound::RenderPart(s);
}

Buffer MainSnare() {
  Sequencer s(kMainBpm, kBeatsPerBar, kMainBars);
  const int noise = s.AddInstrument(SnareNoise());
  const int body = s.AddInstrument(SnareBody());
  const float len = Beats(0.1f, kMainBpm);
  auto hit = [&](float beat, float velocity) {
    s.AddNote(noise, beat, len, kDrumNote, velocity);
    s.AddNote(body, beat, len, kDrumNote, velocity);
  };
  for (int bar = 0; bar < kMainBars; ++bar) {
    const float at = static_cast<float>(bar * kBeatsPerBar);
    hit(at + 1, 1);
    hit(at + 3, 1);
  }
  // The fill at the end of the loop carries the ear back to its start.
  const float last = static_cast<float>((kMainBars - 1) * kBeatsPerBar);
  hit(last + 3.25f, 0.5f);
  hit(last + 3.5f, 0.7f);
  hit(last + 3.75f, 0.9f);
  hit(7 * kBeatsPerBar + 3.5f, 0.5f);
  Buffer b = sound::RenderPart(s);
  sound::FilterLoop(b, Pass::High, 300);
  sound::FilterLoop(b, Pass::Low, 7000);
  return b;
}

Buffer MainHats() {
  Sequencer s(kMainBpm, kBeatsPerBar, kMainBars);
  const int hat = s.AddInstrument(Hat(0.03f));
  const float len = Beats(0.03f, kMainBpm);
  for (int eighth = 0; eighth < kMainBars * kBeatsPerBar * 2; ++eighth)
    s.AddNote(hat, 0.5f * static_cast<float>(eighth), len, kDrumNote, eighth % 2 ? 1.0f : 0.5f);
  Buffer b = sound::RenderPart(s);
  sound::FilterLoop(b, Pass::High, 7000);
  return b;
}

// ---------------------------------------------------------------------------------
// The bonus-road loop: F G Em Am | F G C C, the arpeggio an octave up the second time.

constexpr float kBonusBpm = 140;
constexpr int kBonusBars = 8;
constexpr Bar kBonusChords[kBonusBars] = {
    {41, {65, 69, 72}}, {43, {67, 71, 74}}, {40, {64, 67, 71}}, {45, {64, 69, 72}},
    {41, {65, 69, 72}}, {43, {67, 71, 74}}, {48, {64, 67, 72}}, {48, {64, 67, 72}},
};

Buffer BonusBass() {
  Sequencer s(kBonusBpm, kBeatsPerBar, kBonusBars);
  const int saw = s.AddInstrument(Instrument(Waveform::Saw, Env(0.003f, 0.1f, 0.4f, 0.04f), 0.35f));
  for (int bar = 0; bar < kBonusBars; ++bar)
    for (int step = 0; step < 8; ++step)
      s.AddNote(saw, static_cast<float>(bar * kBeatsPerBar) + 0.5f * static_cast<float>(step), 0.4f,
                kBonusChords[bar].bass + (step % 2 ? 12 : 0), step % 2 ? 0.75f : 1.0f);
  Buffer b = sound::RenderPart(s);
  sound::FilterLoop(b, Pass::Low, 800, 0.9f);
  return b;
}

Buffer BonusArpeggio() {
  Sequencer s(kBonusBpm, kBeatsPerBar, kBonusBars);
  const engine::Envelope pluck = Env(0.002f, 0.08f, 0.2f, 0.05f);
  const int soft = s.AddInstrument(Instrument(Waveform::Triangle, pluck, 0.3f));
  const int bright = s.AddInstrument(Instrument(Waveform::Square, pluck, 0.05f));
  constexpr int kOrder[16] = {0, 1, 2, 3, 2, 1, 2, 3, 0, 1, 2, 3, 2, 3, 2, 1};
  for (int bar = 0; bar < kBonusBars; ++bar) {
    const Bar& c = kBonusChords[bar];
    const int tones[4] = {c.chord[0], c.chord[1], c.chord[2], c.chord[0] + 12};
    const int lift = bar >= kBonusBars / 2 ? 12 : 0;
    for (int step = 0; step < 16; ++step) {
      const float at = static_cast<float>(bar * kBeatsPerBar) + 0.25f * static_cast<float>(step);
      const int note = tones[kOrder[step]] + lift;
      const float velocity = step % 4 == 0 ? 1.0f : 0.75f;
      s.AddNote(soft, at, 0.2f, note, velocity);
      s.AddNote(bright, at, 0.2f, note, velocity);
    }
  }
  Buffer b = sound::RenderPart(s);
  sound::FilterLoop(b, Pass::Low, 4000);
  sound::EchoLoop(b, 0.75f * 60.0f / kBonusBpm, 0.3f, 0.12f);
  return b;
}

Buffer BonusKick() {
  Sequencer s(kBonusBpm, kBeatsPerBar, kBonusBars);
  const int kick = s.AddInstrument(Kick());
  for (int beat = 0; beat < kBonusBars * kBeatsPerBar; ++beat)
    s.AddNote(kick, static_cast<float>(beat), Beats(0.12f, kBonusBpm), kDrumNote);
  return sound::RenderPart(s);
}

Buffer BonusSnare() {
  Sequencer s(kBonusBpm, kBeatsPerBar, kBonusBars);
  const int noise = s.AddInstrument(SnareNoise());
  const int body = s.AddInstrument(SnareBody());
  const float len = Beats(0.1f, kBonusBpm);
  auto hit = [&](float beat, float velocity) {
    s.AddNote(noise, beat, len, kDrumNote, velocity);
    s.AddNote(body, beat, len, kDrumNote, velocity);
  };
  for (int bar = 0; bar < kBonusBars; ++bar) {
    hit(static_cast<float>(bar * kBeatsPerBar) + 1, 1);
    hit(static_cast<float>(bar * kBeatsPerBar) + 3, 1);
  }
  const float last = static_cast<float>((kBonusBars - 1) * kBeatsPerBar);
  hit(last + 3.25f, 0.5f);
  hit(last + 3.5f, 0.7f);
  hit(last + 3.75f, 0.9f);
  Buffer b = sound::RenderPart(s);
  sound::FilterLoop(b, Pass::High, 300);
  sound::FilterLoop(b, Pass::Low, 7000);
  return b;
}

Buffer BonusHats() {
  Sequencer s(kBonusBpm, kBeatsPerBar, kBonusBars);
  const int closed = s.AddInstrument(Hat(0.025f));
  const int open = s.AddInstrument(Hat(0.09f));
  for (int step = 0; step < kBonusBars * kBeatsPerBar * 4; ++step) {
    const float at = 0.25f * static_cast<float>(step);
    if (step % 4 == 2)
      s.AddNote(open, at, Beats(0.09f, kBonusBpm), kDrumNote);
    else
      s.AddNote(closed, at, Beats(0.025f, kBonusBpm), kDrumNote, step % 4 == 0 ? 0.6f : 0.35f);
  }
  Buffer b = sound::RenderPart(s);
  sound::FilterLoop(b, Pass::High, 6500);
  return b;
}
}  // namespace

engine::AudioClipPtr MakeMusicLoop() {
  Buffer mix = Sum({
      {MainBass(), 0.11f},
      {MainStabs(), 0.05f},
      {MainPad(), 0.03f},
      {MainLead(), 0.07f},
      {MainKick(), 0.07f},
      {MainSnare(), 0.035f},
      {MainHats(), 0.015f},
  });
  return sound::FinishLoop("audioBackgrond", std::move(mix), kLoopPeak);
}

engine::AudioClipPtr MakeBonusRoadLoop() {
  Buffer mix = Sum({
      {BonusBass(), 0.11f},
      {BonusArpeggio(), 0.075f},
      {BonusKick(), 0.09f},
      {BonusSnare(), 0.035f},
      {BonusHats(), 0.02f},
  });
  return sound::FinishLoop("audioRoadBonus", std::move(mix), kLoopPeak);
}

}  // namespace content
