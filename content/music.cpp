// The music loops: each part is its own sequencer so it gets its own filter and
// level; the parts are rendered one loop long, one after another, and summed. Every
// filter and echo reads round the loop, so the sum still joins its own start.
#include "content/music.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "content/sound_shaping.h"
#include "content/sounds.h"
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

// A part of a loop: its notes, the passes that shape it once rendered (in order;
// each is one piece of the maker's work), and its RMS level in the mix.
using ShapePass = void (*)(Buffer&);
struct PartPlan {
  Sequencer (*notes)();
  ShapePass shape[2];
  float level;
};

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

Sequencer MainBassNotes() {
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
  return s;
}

void MainBassShape(Buffer& b) { sound::FilterLoop(b, Pass::Low, 700, 0.9f); }

Sequencer MainStabsNotes() {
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
  return s;
}

void MainStabsShape(Buffer& b) { sound::FilterLoop(b, Pass::Low, 3000); }

Sequencer MainPadNotes() {
  Sequencer s(kMainBpm, kBeatsPerBar, kMainBars);
  const int pad =
      s.AddInstrument(WithVibrato(Instrument(Waveform::Triangle, Env(0.3f, 0.5f, 0.7f, 0.4f), 0.15f), 4.5f, 0.08f));
  for (int bar = 0; bar < kMainBars; ++bar)
    for (int note : kMainBarsChords[bar].chord) s.AddNote(pad, static_cast<float>(bar * kBeatsPerBar), 3.8f, note - 12);
  return s;
}

void MainPadShape(Buffer& b) { sound::FilterLoop(b, Pass::Low, 1800); }

Sequencer MainLeadNotes() {
  Sequencer s(kMainBpm, kBeatsPerBar, kMainBars);
  const engine::Envelope env = Env(0.008f, 0.12f, 0.65f, 0.07f);
  const int reed = s.AddInstrument(WithVibrato(Instrument(Waveform::Square, env, 0.12f), 5.5f, 0.1f));
  const int flute = s.AddInstrument(WithVibrato(Instrument(Waveform::Triangle, env, 0.25f), 5.5f, 0.1f));
  for (int bar = 0; bar < kMainBars; ++bar) {
    const float at = static_cast<float>(bar * kBeatsPerBar);
    s.AddPattern(reed, kMainLead[bar], at);
    s.AddPattern(flute, kMainLead[bar], at);
  }
  return s;
}

void MainLeadFilter(Buffer& b) { sound::FilterLoop(b, Pass::Low, 3200); }
void MainLeadEcho(Buffer& b) { sound::EchoLoop(b, 0.75f * 60.0f / kMainBpm, 0.28f, 0.1f); }

Sequencer MainKickNotes() {
  Sequencer s(kMainBpm, kBeatsPerBar, kMainBars);
  const int kick = s.AddInstrument(Kick());
  const float len = Beats(0.12f, kMainBpm);
  for (int bar = 0; bar < kMainBars; ++bar) {
    const float at = static_cast<float>(bar * kBeatsPerBar);
    s.AddNote(kick, at, len, kDrumNote);
    s.AddNote(kick, at + 2, len, kDrumNote);
    if (bar % 2 == 1) s.AddNote(kick, at + 2.5f, len, kDrumNote, 0.7f);
  }
  return s;
}

Sequencer MainSnareNotes() {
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
  return s;
}

// Both loops' snares: no thump below, no fizz above.
void SnareLowCut(Buffer& b) { sound::FilterLoop(b, Pass::High, 300); }
void SnareHighCut(Buffer& b) { sound::FilterLoop(b, Pass::Low, 7000); }

Sequencer MainHatsNotes() {
  Sequencer s(kMainBpm, kBeatsPerBar, kMainBars);
  const int hat = s.AddInstrument(Hat(0.03f));
  const float len = Beats(0.03f, kMainBpm);
  for (int eighth = 0; eighth < kMainBars * kBeatsPerBar * 2; ++eighth)
    s.AddNote(hat, 0.5f * static_cast<float>(eighth), len, kDrumNote, eighth % 2 ? 1.0f : 0.5f);
  return s;
}

void MainHatsShape(Buffer& b) { sound::FilterLoop(b, Pass::High, 7000); }

// ---------------------------------------------------------------------------------
// The bonus-road loop: F G Em Am | F G C C, the arpeggio an octave up the second time.

constexpr float kBonusBpm = 140;
constexpr int kBonusBars = 8;
constexpr Bar kBonusChords[kBonusBars] = {
    {41, {65, 69, 72}}, {43, {67, 71, 74}}, {40, {64, 67, 71}}, {45, {64, 69, 72}},
    {41, {65, 69, 72}}, {43, {67, 71, 74}}, {48, {64, 67, 72}}, {48, {64, 67, 72}},
};

Sequencer BonusBassNotes() {
  Sequencer s(kBonusBpm, kBeatsPerBar, kBonusBars);
  const int saw = s.AddInstrument(Instrument(Waveform::Saw, Env(0.003f, 0.1f, 0.4f, 0.04f), 0.35f));
  for (int bar = 0; bar < kBonusBars; ++bar)
    for (int step = 0; step < 8; ++step)
      s.AddNote(saw, static_cast<float>(bar * kBeatsPerBar) + 0.5f * static_cast<float>(step), 0.4f,
                kBonusChords[bar].bass + (step % 2 ? 12 : 0), step % 2 ? 0.75f : 1.0f);
  return s;
}

void BonusBassShape(Buffer& b) { sound::FilterLoop(b, Pass::Low, 800, 0.9f); }

Sequencer BonusArpeggioNotes() {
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
  return s;
}

void BonusArpeggioFilter(Buffer& b) { sound::FilterLoop(b, Pass::Low, 4000); }
void BonusArpeggioEcho(Buffer& b) { sound::EchoLoop(b, 0.75f * 60.0f / kBonusBpm, 0.3f, 0.12f); }

Sequencer BonusKickNotes() {
  Sequencer s(kBonusBpm, kBeatsPerBar, kBonusBars);
  const int kick = s.AddInstrument(Kick());
  for (int beat = 0; beat < kBonusBars * kBeatsPerBar; ++beat)
    s.AddNote(kick, static_cast<float>(beat), Beats(0.12f, kBonusBpm), kDrumNote);
  return s;
}

Sequencer BonusSnareNotes() {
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
  return s;
}

Sequencer BonusHatsNotes() {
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
  return s;
}

void BonusHatsShape(Buffer& b) { sound::FilterLoop(b, Pass::High, 6500); }

struct LoopPlan {
  const char* name;
  std::vector<PartPlan> parts;
};

const LoopPlan& Plan(MusicLoop loop) {
  static const LoopPlan kMain{"audioBackgrond",
                              {
                                  {MainBassNotes, {MainBassShape}, 0.11f},
                                  {MainStabsNotes, {MainStabsShape}, 0.05f},
                                  {MainPadNotes, {MainPadShape}, 0.03f},
                                  {MainLeadNotes, {MainLeadFilter, MainLeadEcho}, 0.07f},
                                  {MainKickNotes, {}, 0.07f},
                                  {MainSnareNotes, {SnareLowCut, SnareHighCut}, 0.035f},
                                  {MainHatsNotes, {MainHatsShape}, 0.015f},
                              }};
  static const LoopPlan kBonus{"audioRoadBonus",
                               {
                                   {BonusBassNotes, {BonusBassShape}, 0.11f},
                                   {BonusArpeggioNotes, {BonusArpeggioFilter, BonusArpeggioEcho}, 0.075f},
                                   {BonusKickNotes, {}, 0.09f},
                                   {BonusSnareNotes, {SnareLowCut, SnareHighCut}, 0.035f},
                                   {BonusHatsNotes, {BonusHatsShape}, 0.02f},
                               }};
  return loop == MusicLoop::Main ? kMain : kBonus;
}
}  // namespace

// The work of each piece in frames of a plain note (the cheapest thing the maker
// does), so that equal work takes about equal time: a note with vibrato works out
// a sine and a power more every frame, and a filter's pass and the final soft
// limit each cost a few plain frames a frame.
constexpr size_t kVibratoCost = 4;
constexpr size_t kPassCost = 3;
constexpr size_t kFinishCost = 4;

struct MusicLoopMaker::State {
  const LoopPlan& plan;
  std::vector<Sequencer> parts;  // the notes are small; the sound is made a part at a time
  Buffer part;                   // the part being made, reused for every part
  Buffer mix;                    // what becomes the clip
  size_t nextPart = 0;
  // Where the part being made is: its notes one by one, then its clamp, shaping
  // passes and mix, one piece each.
  size_t nextNote = 0;
  int stage = kNotes;
  size_t done = 0;
  size_t total = 0;
  engine::AudioClipPtr clip;
  bool finished = false;

  static constexpr int kNotes = -2, kClamp = -1, kMix = 2;  // 0 and 1: the shaping passes

  size_t PartFrames(size_t i) const { return parts[i].LoopFrames(kSoundRate); }
  size_t NoteWork(const Sequencer& s, size_t note) const {
    const SynthSound sound = s.NoteSound(note);
    return s.NoteFrames(note, kSoundRate) * (sound.vibratoSemitones != 0 ? kVibratoCost : 1);
  }
  // One piece; returns its work.
  size_t Piece();
};

size_t MusicLoopMaker::State::Piece() {
  if (nextPart == parts.size()) {
    const size_t work = kFinishCost * mix.size();
    clip = sound::FinishLoop(plan.name, std::move(mix), kLoopPeak);
    Buffer().swap(part);
    finished = true;
    return work;
  }
  const Sequencer& s = parts[nextPart];
  const PartPlan& p = plan.parts[nextPart];
  if (stage == kNotes) {
    if (nextNote == 0) part.assign(PartFrames(nextPart), 0.0f);
    if (nextNote < s.NoteCount()) {
      s.RenderNotes(part, sound::Synth(), nextNote, 1);
      return NoteWork(s, nextNote++);
    }
    stage = kClamp;
  }
  if (stage == kClamp) {
    Sequencer::ClampLoop(part);
    stage = 0;
    return part.size();
  }
  while (stage < kMix && !p.shape[stage]) ++stage;
  if (stage < kMix) {
    p.shape[stage++](part);
    return kPassCost * part.size();
  }
  if (const float rms = sound::Rms(part); rms > 0) {
    if (mix.empty()) mix.assign(part.size(), 0.0f);
    sound::Mix(mix, part, 0, p.level / rms);
  }
  ++nextPart;
  nextNote = 0;
  stage = kNotes;
  return part.size();
}

MusicLoopMaker::MusicLoopMaker(MusicLoop loop) : state_(std::make_unique<State>(State{Plan(loop), {}, {}, {}})) {
  State& st = *state_;
  st.parts.reserve(st.plan.parts.size());
  for (const PartPlan& p : st.plan.parts) st.parts.push_back(p.notes());
  size_t frames = 0;
  for (size_t i = 0; i < st.parts.size(); ++i) {
    const Sequencer& s = st.parts[i];
    for (size_t n = 0; n < s.NoteCount(); ++n) st.total += st.NoteWork(s, n);
    st.total += 2 * st.PartFrames(i);  // the clamp, and the level and mix
    for (ShapePass pass : st.plan.parts[i].shape)
      if (pass) st.total += kPassCost * st.PartFrames(i);
    frames = std::max(frames, st.PartFrames(i));
  }
  st.total += kFinishCost * frames;
}

MusicLoopMaker::~MusicLoopMaker() = default;

bool MusicLoopMaker::Step(size_t work) {
  State& st = *state_;
  const size_t until = st.done + std::min(work, std::numeric_limits<size_t>::max() - st.done);
  while (!st.finished && st.done < until) st.done += st.Piece();
  return st.finished;
}

bool MusicLoopMaker::Done() const { return state_->finished; }
size_t MusicLoopMaker::WorkDone() const {
  return state_->finished ? state_->total : std::min(state_->done, state_->total);
}
size_t MusicLoopMaker::TotalWork() const { return state_->total; }
engine::AudioClipPtr MusicLoopMaker::TakeClip() { return std::move(state_->clip); }

namespace {
engine::AudioClipPtr MakeWhole(MusicLoop loop) {
  MusicLoopMaker maker(loop);
  maker.Step(std::numeric_limits<size_t>::max());
  return maker.TakeClip();
}
}  // namespace

engine::AudioClipPtr MakeMusicLoop() { return MakeWhole(MusicLoop::Main); }
engine::AudioClipPtr MakeBonusRoadLoop() { return MakeWhole(MusicLoop::BonusRoad); }

}  // namespace content
