// A music loop written as notes on instruments, rendered once into a looping clip.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synthesizer.h"

namespace engine {

class Sequencer {
 public:
  explicit Sequencer(float bpm, int beatsPerBar = 4, int bars = 1);

  // An instrument is a sound whose startHz is what it plays for A4; other notes
  // shift the whole sweep. Returns the instrument's number.
  int AddInstrument(SynthSound sound);
  void AddNote(int instrument, float beat, float lengthBeats, int midiNote, float velocity = 1);
  // One note a step, separated by spaces: a note name ("C4", "F#3", "Bb2"), "." for
  // a rest, "-" to hold the note before one step longer. A bad step adds nothing
  // and is reported.
  bool AddPattern(int instrument, std::string_view steps, float startBeat = 0, float stepBeats = 0.5f,
                  float velocity = 1);

  float LoopSeconds() const;
  size_t NoteCount() const { return notes_.size(); }
  // Exactly one loop long; notes ringing past the end wrap to the start, so the
  // clip loops without a seam.
  std::shared_ptr<AudioClip> Render(std::string name, const Synthesizer& synth) const;

  // Render in pieces, for callers that spread the work over frames or reuse one
  // buffer: a zeroed buffer of LoopFrames, notes [first, first + count) added in
  // order (any split gives the same sum as one call), then ClampLoop. Render is
  // exactly these three steps.
  size_t LoopFrames(int sampleRate) const;
  void RenderNotes(std::span<float> loop, const Synthesizer& synth, size_t first, size_t count) const;
  static void ClampLoop(std::span<float> loop);
  // The sound a note plays (its instrument, held for the note's length) and the
  // frames it lasts, release included: what rendering it costs.
  SynthSound NoteSound(size_t note) const;
  size_t NoteFrames(size_t note, int sampleRate) const;

  // MIDI numbers: "C4" is 60 and "A4" 69; -1 when the text is not a note.
  static int ParseNote(std::string_view name);
  static float NoteFrequency(int midiNote);

 private:
  struct Note {
    int instrument;
    float beat;
    float lengthBeats;
    int midi;
    float velocity;
  };
  SynthSound SoundOf(const Note& n) const;

  float bpm_;
  int beatsPerBar_;
  int bars_;
  std::vector<SynthSound> instruments_;
  std::vector<Note> notes_;
};

}  // namespace engine
