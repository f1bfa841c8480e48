// The synthesizer and the sequencer: pitch, sweeps, envelopes, noise, note names,
// pattern steps and seamless loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/sequencer.h"
#include "engine/audio/synthesizer.h"
#include "engine/core/log.h"

namespace {

using engine::Envelope;
using engine::Sequencer;
using engine::SynthSound;
using engine::Synthesizer;
using engine::Waveform;

// Upward zero crossings per second over [from, to) seconds.
float Frequency(std::span<const float> pcm, int rate, float from, float to) {
  // Both ends are cut down to whole samples and nothing clips them to the buffer, so a caller must
  // keep `to` within the clip's length. The loop starts one past `a` because it looks back at the
  // sample before.
  const size_t a = static_cast<size_t>(from * rate), b = static_cast<size_t>(to * rate);
  int crossings = 0;
  for (size_t i = a + 1; i < b; ++i)
    if (pcm[i - 1] < 0 && pcm[i] >= 0) ++crossings;
  // The count is whole, so a window of 0.1 s can only tell pitches 10 Hz apart. That is why the
  // sweep test allows more error than the tests that listen to a full second.
  return crossings / (to - from);
}

// A range that runs past the buffer is cut at its end, and an empty range gives 0.
float Peak(std::span<const float> pcm, size_t from, size_t to) {
  float p = 0;
  for (size_t i = from; i < to && i < pcm.size(); ++i) p = std::max(p, std::fabs(pcm[i]));
  return p;
}

// The envelope has no attack, no decay, full sustain and no release, so the tone is at full level
// from its first sample and exactly `seconds` long. Tests that need a shape replace the envelope
// afterwards.
SynthSound Tone(Waveform w, float hz, float seconds) {
  SynthSound s;
  s.wave = w;
  s.startHz = s.endHz = hz;
  s.duration = seconds;
  s.envelope = {0, 0, 1, 0};
  s.volume = 1;
  return s;
}

TEST(Synthesizer, TonesHaveTheirPitchForEveryWaveform) {
  const Synthesizer synth(22050);
  for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
    // Adds the waveform's number to a failure message, since the loop body is the same for all
    // four.
    SCOPED_TRACE(static_cast<int>(w));
    auto clip = synth.Make("tone", Tone(w, 440, 1.0f));
    EXPECT_EQ(clip->FrameCount(), 22050u);
    EXPECT_NEAR(Frequency(clip->Samples(), 22050, 0.0f, 1.0f), 440, 3);
    // The samples need not land on the very crest of a wave, hence the 2% of slack.
    EXPECT_NEAR(Peak(clip->Samples(), 0, 22050), 1.0f, 0.02f);
  }
}

TEST(Synthesizer, ASweepSlidesFromItsStartPitchToItsEndPitch) {
  const Synthesizer synth(22050);
  SynthSound s = Tone(Waveform::Sine, 200, 1.0f);
  s.endHz = 800;
  auto clip = synth.Make("sweep", s);
  // The pitch moves evenly in octaves, not in hertz. From 200 to 800 Hz is two octaves, so at time
  // t it is 200 * 2^(2t). The window's middle, 0.05 s, gives about 214 Hz, and 0.95 s in the next
  // check gives about 746 Hz.
  EXPECT_NEAR(Frequency(clip->Samples(), 22050, 0.0f, 0.1f), 200 * std::exp2(0.05f * 2), 15);
  EXPECT_NEAR(Frequency(clip->Samples(), 22050, 0.9f, 1.0f), 200 * std::exp2(0.95f * 2), 30);
}

TEST(Synthesizer, TheEnvelopeShapesTheLevel) {
  // In order: attack seconds, decay seconds, sustain level, release seconds. Level takes the time
  // since the note began and the time it was let go.
  const Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
  EXPECT_FLOAT_EQ(e.Level(0.05f, 1), 0.5f) << "half way up the attack";
  EXPECT_FLOAT_EQ(e.Level(0.1f, 1), 1.0f);
  EXPECT_FLOAT_EQ(e.Level(0.15f, 1), 0.75f) << "half way down the decay";
  EXPECT_FLOAT_EQ(e.Level(0.6f, 1), 0.5f) << "sustained";
  // Let go at 1 s, so 0.1 s of the 0.2 s release has passed and half of the sustained 0.5 is left.
  EXPECT_FLOAT_EQ(e.Level(1.1f, 1), 0.25f) << "half way through the release";
  EXPECT_FLOAT_EQ(e.Level(1.3f, 1), 0.0f);
  // The release falls from the level reached, not from the sustain level. Let go at 0.05 s the
  // level is 0.5, and 0.05 s later a quarter of the release is gone: 0.5 * 0.75 = 0.375.
  EXPECT_FLOAT_EQ(e.Level(0.1f, 0.05f), 0.375f) << "released half way up the attack, a quarter through the release";

  const Synthesizer synth(1000);
  SynthSound s = Tone(Waveform::Square, 100, 0.5f);
  s.envelope = e;
  auto clip = synth.Make("shaped", s);
  EXPECT_EQ(clip->FrameCount(), 700u) << "held time plus the release";
  // Attack and decay end at frame 200 and the release starts at 500, so this stretch is pure
  // sustain. A square wave shows the envelope's level directly as its peak.
  EXPECT_NEAR(Peak(clip->Samples(), 300, 500), 0.5f, 1e-3f);
  // Frame 690 is 0.19 s into the 0.2 s release, where about 0.5 * 0.05 = 0.025 is left.
  EXPECT_LT(Peak(clip->Samples(), 690, 700), 0.06f) << "fades out";
}

TEST(Synthesizer, NoiseIsBoundedAndTheSameForTheSameSeed) {
  const Synthesizer synth(22050);
  SynthSound s = Tone(Waveform::Noise, 22050, 0.5f);
  // The two clips differ in name alone, so equal samples show that the name plays no part in the
  // noise.
  auto a = synth.Make("a", s), b = synth.Make("b", s);
  s.seed = 7;
  auto c = synth.Make("c", s);
  // Must hold before the comparison below: std::equal reads as many samples from b as a has.
  ASSERT_EQ(a->FrameCount(), b->FrameCount());
  EXPECT_TRUE(std::equal(a->Samples().begin(), a->Samples().end(), b->Samples().begin()));
  EXPECT_FALSE(std::equal(a->Samples().begin(), a->Samples().end(), c->Samples().begin()));
  EXPECT_LE(Peak(a->Samples(), 0, a->FrameCount()), 1.0f);
  EXPECT_GT(Peak(a->Samples(), 0, a->FrameCount()), 0.5f);
}

TEST(Synthesizer, LayersStartAtTheirOwnTimes) {
  const Synthesizer synth(1000);
  const Synthesizer::Layer layers[] = {{0, Tone(Waveform::Square, 50, 0.1f)}, {0.3f, Tone(Waveform::Square, 50, 0.1f)}};
  auto clip = synth.Make("two", layers);
  // The clip ends with its latest layer, 0.3 + 0.1 s, and is not the sum of the layers' lengths.
  EXPECT_EQ(clip->FrameCount(), 400u);
  EXPECT_GT(Peak(clip->Samples(), 0, 100), 0.9f);
  // Exactly zero, as nothing is mixed into the gap. The window keeps ten frames clear of each
  // tone.
  EXPECT_EQ(Peak(clip->Samples(), 110, 290), 0.0f);
  EXPECT_GT(Peak(clip->Samples(), 300, 400), 0.9f);
}

TEST(Sequencer, NoteNamesAndFrequencies) {
  struct Case {
    const char* name;
    int midi;
  };
  // The number is 12 * (octave + 1) plus the semitone above C: F#3 is 48 + 6 = 54 and Bb2 is 36 +
  // 10 = 46. A10 would be 141, past the top of 127, so it fails like a missing octave, an unknown
  // letter or a small letter: with -1.
  for (const Case c : {Case{"C4", 60}, Case{"A4", 69}, Case{"F#3", 54}, Case{"Bb2", 46}, Case{"C-1", 0},
                       Case{"G9", 127}, Case{"H4", -1}, Case{"C", -1}, Case{"C#", -1}, Case{"A10", -1},
                       Case{"c4", -1}}) {
    EXPECT_EQ(Sequencer::ParseNote(c.name), c.midi) << c.name;
  }
  EXPECT_FLOAT_EQ(Sequencer::NoteFrequency(69), 440);
  // Nine semitones below A4: 440 * 2^(-9/12).
  EXPECT_NEAR(Sequencer::NoteFrequency(60), 261.63f, 0.01f);
}

TEST(Sequencer, APatternRendersOneSeamlessLoop) {
  const Synthesizer synth(8000);
  // Four beats of 0.5 s each.
  Sequencer seq(120, 4, 1);  // 2 s
  // The duration is left at 0 because the length comes from the note's beats when the loop is
  // rendered.
  SynthSound lead = Tone(Waveform::Sine, 440, 0);
  lead.envelope = {0.001f, 0, 1, 0.01f};
  const int inst = seq.AddInstrument(lead);
  // A4 for two steps, a rest, E5 for one.
  ASSERT_TRUE(seq.AddPattern(inst, "A4 - . E5", 0, 1.0f));
  // A dash lengthens the note before it and a dot is silence, so four steps make two notes.
  EXPECT_EQ(seq.NoteCount(), 2u);
  auto clip = seq.Render("loop", synth);
  EXPECT_FLOAT_EQ(seq.LoopSeconds(), 2.0f);
  EXPECT_EQ(clip->FrameCount(), 16000u);
  EXPECT_NEAR(Frequency(clip->Samples(), 8000, 0.05f, 0.95f), 440, 3) << "A4 held two beats";
  // A4 is let go at frame 8000 and its 0.01 s release is over by 8080; E5 begins at 12000.
  EXPECT_LT(Peak(clip->Samples(), 8200, 11900), 1e-6f) << "the rest";
  EXPECT_NEAR(Frequency(clip->Samples(), 8000, 1.55f, 1.95f), 659.26f, 6) << "E5 on the last beat";

  // A note ringing past the end of the loop wraps to its start.
  Sequencer tail(120, 4, 1);
  SynthSound bell = lead;
  bell.envelope.release = 0.5f;
  // Beat 3.5 is 1.75 s, and half a beat later the note is let go exactly at the loop's end. The
  // whole 0.5 s release therefore has to land on the first 4000 frames.
  tail.AddNote(tail.AddInstrument(bell), 3.5f, 0.5f, 69);
  auto wrapped = tail.Render("tail", synth);
  EXPECT_GT(Peak(wrapped->Samples(), 0, 800), 0.3f);
}

// Made note by note into one buffer (as the loading scene spreads a loop over its
// frames), a loop is the very loop Render makes, loud notes clamped the same way.
TEST(Sequencer, RenderedInPiecesItIsTheSameLoop) {
  const Synthesizer synth(8000);
  Sequencer seq(120, 4, 1);
  SynthSound sweep = Tone(Waveform::Saw, 440, 0);
  sweep.endHz = 660;
  sweep.envelope = {0.01f, 0.1f, 0.6f, 0.3f};
  SynthSound wobble = Tone(Waveform::Square, 440, 0);
  wobble.vibratoHz = 5;
  wobble.vibratoSemitones = 0.2f;
  wobble.volume = 0.9f;
  const int a = seq.AddInstrument(sweep), b = seq.AddInstrument(wobble);
  ASSERT_TRUE(seq.AddPattern(a, "A4 - C5 . E5 - - G5"));
  // Loud enough to clip, and a note that rings past the end and wraps.
  ASSERT_TRUE(seq.AddPattern(b, "A3 A3 - A3 . C4 C4 -", 0, 0.5f, 1.5f));
  // Held from 1.875 s to 2.125 s, so part of the held note wraps too, not just its release.
  seq.AddNote(a, 3.75f, 0.5f, 72);
  const auto whole = seq.Render("loop", synth);

  // RenderNotes mixes into what is already there, so the buffer must start at zero and be one
  // whole loop long.
  std::vector<float> pieces(seq.LoopFrames(synth.SampleRate()), 0.0f);
  ASSERT_EQ(pieces.size(), whole->FrameCount());
  // Batches of 1, 2, 3, 1, 2, 3 notes. `first` moves on by the old n before n changes, and the
  // last batch asks for more notes than are left, which must do no harm.
  for (size_t first = 0, n = 1; first < seq.NoteCount(); first += n, n = n % 3 + 1)
    seq.RenderNotes(pieces, synth, first, n);
  seq.RenderNotes(pieces, synth, seq.NoteCount(), 4);  // past the end: nothing
  // Clamped once, after the last note. Clamping between batches would cut sums that a later note
  // might bring back into range, and the result would differ from Render's.
  Sequencer::ClampLoop(pieces);
  const std::span<const float> w = whole->Samples();
  // Compared exactly, so the notes must be added in the same order as in Render; float sums depend
  // on it.
  EXPECT_TRUE(std::equal(w.begin(), w.end(), pieces.begin()));
  EXPECT_EQ(Peak(pieces, 0, pieces.size()), 1.0f) << "the loud notes clip";

  size_t frames = 0;
  for (size_t i = 0; i < seq.NoteCount(); ++i) frames += seq.NoteFrames(i, 8000);
  // The first note spans two steps of half a beat, 0.5 s, and its release adds 0.3 s: 6400 frames.
  EXPECT_EQ(seq.NoteFrames(0, 8000), static_cast<size_t>(std::ceil((0.5f + 0.3f) * 8000))) << "held, then released";
  EXPECT_GT(frames, 0u);
  EXPECT_EQ(seq.NoteFrames(seq.NoteCount(), 8000), 0u);
}

TEST(Sequencer, ABadStepAddsNothingAndSaysWhich) {
  engine::LogCapture logs;
  Sequencer seq(100);
  const int inst = seq.AddInstrument({});
  EXPECT_FALSE(seq.AddPattern(inst, "C4 D4 X9 E4"));
  // C4 and D4 were read before the bad step, yet neither is kept: a pattern goes in whole or not
  // at all. Steps are counted from 1 in the message.
  EXPECT_EQ(seq.NoteCount(), 0u);
  EXPECT_TRUE(logs.Contains("step 3 \"X9\"", engine::LogLevel::Error));
  // Only one instrument was added, so 5 names none and the pattern is refused.
  EXPECT_FALSE(seq.AddPattern(5, "C4"));
}

}  // namespace
