// Note parsing, patterns and the loop render.
#include "engine/audio/sequencer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

// Holds a music loop as notes on numbered instruments and renders it into a clip. AddNote and
// AddPattern only store notes, and refuse an instrument number that has not been added yet. Render
// makes one loop of silence, adds the notes through the synthesizer, and clamps last, because
// clamping partial sums would change the result. Tempo, beats and bars that are not positive fall
// back to defaults, which keeps later divisions by them away from zero.
Sequencer::Sequencer(float bpm, int beatsPerBar, int bars)
    : bpm_(bpm > 0 ? bpm : 120), beatsPerBar_(beatsPerBar > 0 ? beatsPerBar : 4), bars_(bars > 0 ? bars : 1) {}

int Sequencer::AddInstrument(SynthSound sound) {
  instruments_.push_back(sound);
  return static_cast<int>(instruments_.size()) - 1;
}

void Sequencer::AddNote(int instrument, float beat, float lengthBeats, int midiNote, float velocity) {
  if (instrument < 0 || instrument >= static_cast<int>(instruments_.size())) {
    Log::Error(LogLine("sequencer: no instrument ", instrument));
    return;
  }
  notes_.push_back({instrument, beat, lengthBeats, midiNote, velocity});
}

int Sequencer::ParseNote(std::string_view name) {
  if (name.size() < 2) return -1;
  // Semitones above the C of the same octave. Octave numbers change at C, so A and B sit at the
  // top with 9 and 11.
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return -1;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    // May go to -1: "Cb4" gives 59, the same number as "B3".
    --semitone;
    ++i;
  }
  if (i >= name.size()) return -1;
  bool negative = false;
  if (name[i] == '-') {
    negative = true;
    ++i;
  }
  // Exactly one digit must be left, so "C10" is refused.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return -1;
  const int octave = (name[i] - '0') * (negative ? -1 : 1);
  // "F#3" is (3 + 1) * 12 + 6 = 54. The range check below still matters: "G9" is 127, but "A9"
  // would be 129.
  const int midi = (octave + 1) * 12 + semitone;
  return midi >= 0 && midi <= 127 ? midi : -1;
}

float Sequencer::NoteFrequency(int midiNote) {
  return 440.0f * std::exp2(static_cast<float>(midiNote - 69) / 12.0f);
}

bool Sequencer::AddPattern(int instrument, std::string_view steps, float startBeat, float stepBeats,
                           float velocity) {
  if (instrument < 0 || instrument >= static_cast<int>(instruments_.size())) {
    Log::Error(LogLine("sequencer: no instrument ", instrument));
    return false;
  }
  // Notes gather here first, so a bad step can return with notes_ untouched.
  std::vector<Note> added;
  int step = 0;
  size_t pos = 0;
  while (pos < steps.size()) {
    while (pos < steps.size() && steps[pos] == ' ') ++pos;
    if (pos >= steps.size()) break;
    size_t end = steps.find(' ', pos);
    if (end == std::string_view::npos) end = steps.size();
    const std::string_view token = steps.substr(pos, end - pos);
    pos = end;
    const float beat = startBeat + static_cast<float>(step) * stepBeats;
    if (token == ".") {
      // rest
    } else if (token == "-") {
      // With half-beat steps, "C4 - -" lasts 1.5 beats. With no note yet in this pattern, the step
      // only takes up time.
      if (!added.empty()) added.back().lengthBeats += stepBeats;
    } else {
      const int midi = ParseNote(token);
      if (midi < 0) {
        Log::Error(LogLine("sequencer: pattern step ", step + 1, " \"", token, "\" is not a note"));
        return false;
      }
      added.push_back({instrument, beat, stepBeats, midi, velocity});
    }
    ++step;
  }
  notes_.insert(notes_.end(), added.begin(), added.end());
  return true;
}

float Sequencer::LoopSeconds() const {
  return static_cast<float>(beatsPerBar_ * bars_) * 60.0f / bpm_;
}

size_t Sequencer::LoopFrames(int sampleRate) const {
  return static_cast<size_t>(std::lround(LoopSeconds() * static_cast<float>(sampleRate)));
}

SynthSound Sequencer::SoundOf(const Note& n) const {
  SynthSound s = instruments_[static_cast<size_t>(n.instrument)];
  // Replaces the instrument's own duration: at 120 bpm a one-beat note is held for 0.5 seconds,
  // and the release follows.
  s.duration = n.lengthBeats * (60.0f / bpm_);
  return s;
}

void Sequencer::RenderNotes(std::span<float> loop, const Synthesizer& synth, size_t first, size_t count) const {
  const float rate = static_cast<float>(synth.SampleRate());
  const float secondsPerBeat = 60.0f / bpm_;
  // The inner min stops the unsigned subtraction going below zero. With 10 notes, first 8 and
  // count 5, end is 10; a first past the last note gives an empty range.
  const size_t end = first + std::min(count, notes_.size() - std::min(first, notes_.size()));
  for (size_t i = first; i < end; ++i) {
    const Note& n = notes_[i];
    // A beat before 0 plays at 0, and beat 17 of a 16-beat loop plays at 1.
    const float beat = std::fmod(std::max(0.0f, n.beat), static_cast<float>(beatsPerBar_ * bars_));
    // Rounding can land exactly on the loop's length, which the remainder takes back to 0; the max
    // avoids a remainder by zero for an empty loop.
    const size_t at = static_cast<size_t>(std::lround(beat * secondsPerBeat * rate)) % std::max<size_t>(loop.size(), 1);
    // Instruments are pitched for A4, so the scale is relative to 440 Hz: note 81 gives 2.
    synth.RenderInto(loop, at, SoundOf(n), NoteFrequency(n.midi) / 440.0f, n.velocity, /*wrap=*/true);
  }
}

void Sequencer::ClampLoop(std::span<float> loop) {
  for (float& v : loop) v = std::clamp(v, -1.0f, 1.0f);
}

SynthSound Sequencer::NoteSound(size_t note) const {
  return note < notes_.size() ? SoundOf(notes_[note]) : SynthSound{};
}

size_t Sequencer::NoteFrames(size_t note, int sampleRate) const {
  if (note >= notes_.size()) return 0;
  return static_cast<size_t>(std::ceil(SoundOf(notes_[note]).Length() * static_cast<float>(sampleRate)));
}

std::shared_ptr<AudioClip> Sequencer::Render(std::string name, const Synthesizer& synth) const {
  std::vector<float> pcm(LoopFrames(synth.SampleRate()), 0.0f);
  RenderNotes(pcm, synth, 0, notes_.size());
  ClampLoop(pcm);
  return std::make_shared<AudioClip>(std::move(name), synth.SampleRate(), std::move(pcm));
}

}  // namespace engine
