// The mixer: summing, resampling by pitch, loops, ends, voice limits, and the
// time-only advance the null back end uses.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/mixer.h"

namespace {

using engine::AudioClip;
using engine::Mixer;
using engine::VoiceParams;

// Drives a Mixer directly and checks either the samples it writes or the moment a voice ends. The
// clips have 1000 frames a second, so at that output rate and pitch 1 one clip frame becomes one
// output frame. Voice parameters are given as volume, pitch and loop. Start takes the clip by
// address, so tests keep their clips alive while the mixer runs.
AudioClip Constant(float level, int frames, int rate = 1000) {
  return AudioClip("constant", rate, std::vector<float>(static_cast<size_t>(frames), level));
}

// Frames mixed (one at a time) until the voice stops.
int FramesUntilEnd(Mixer& m, engine::VoiceHandle h, int outRate, int limit = 100000) {
  float out = 0;
  int n = 0;
  while (m.IsPlaying(h) && n < limit) {
    m.Mix(&out, 1, 1, outRate);
    ++n;
  }
  return n;
}

TEST(Mixer, AClipAtPitchTwoEndsInHalfTheTime) {
  const AudioClip clip = Constant(0.1f, 1000);  // one second
  struct Case {
    float pitch;
    int outRate;
    int frames;
  };
  // A voice moves pitch x 1000 / outRate clip frames per output frame, so 1000 frames at pitch 2
  // and 44100 last 22050.
  for (const Case c : {Case{1, 1000, 1000}, Case{2, 1000, 500}, Case{0.5f, 1000, 2000}, Case{2, 44100, 22050},
                       Case{1, 48000, 48000}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " at " << c.outRate);
    Mixer m;
    auto h = m.Start(&clip, {1, c.pitch, false});
    // Within a frame: rate ratios like 1000/44100 do not add up exactly.
    EXPECT_NEAR(FramesUntilEnd(m, h, c.outRate), c.frames, 1);
    // Tells a real end from a count that merely stopped at the limit.
    EXPECT_FALSE(m.IsPlaying(h));
  }
}

TEST(Mixer, VoicesSumWithVolumeAndMasterAndAreClamped) {
  const AudioClip a = Constant(0.25f, 100), b = Constant(0.5f, 100);
  Mixer m;
  m.Start(&a, {1, 1, false});
  auto hb = m.Start(&b, {0.5f, 1, false});
  std::vector<float> out(8);
  // Four frames of two channels fill the eight floats.
  m.Mix(out.data(), 4, 2, 1000);
  for (float v : out) EXPECT_FLOAT_EQ(v, 0.5f) << "0.25 + 0.5 x 0.5, on both channels";
  m.SetMasterVolume(0.5f);
  m.Mix(out.data(), 4, 2, 1000);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  m.SetMasterVolume(1);
  // Volume 4 gives 0.25 + 0.5 x 4 = 2.25, which must be cut to 1.
  m.SetParams(hb, {4, 1, false});
  m.Mix(out.data(), 1, 1, 1000);
  EXPECT_FLOAT_EQ(out[0], 1.0f) << "clamped";
  m.Stop(hb);
  m.Mix(out.data(), 1, 1, 1000);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
}

TEST(Mixer, ResamplingInterpolatesBetweenFrames) {
  const AudioClip ramp("ramp", 1000, {0.0f, 0.2f, 0.4f, 0.6f});
  Mixer m;
  // Pitch 0.5 reads at positions 0, 0.5, 1, 1.5 and 2; the half positions are the mean of their
  // neighbours, such as 0.1 between 0 and 0.2.
  m.Start(&ramp, {1, 0.5f, false});
  float out[5];
  m.Mix(out, 5, 1, 1000);
  const float expected[5] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
}

TEST(Mixer, LoopsWrapAndKeepPlaying) {
  const AudioClip clip("steps", 1000, {0.1f, 0.2f, 0.3f});
  Mixer m;
  auto h = m.Start(&clip, {1, 1, true});
  float out[7];
  m.Mix(out, 7, 1, 1000);
  const float expected[7] = {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f};
  for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
  // The clip lasts 3 ms, so one call has to wrap many thousands of times.
  m.Advance(100.0);
  EXPECT_TRUE(m.IsPlaying(h));
  m.SetParams(h, {1, 1, false});
  // Ten clip frames, more than the three that could remain.
  m.Advance(0.01);
  EXPECT_FALSE(m.IsPlaying(h)) << "a loop switched off ends at its next end";
}

TEST(Mixer, AdvanceEndsVoicesLikeMixingWould) {
  const AudioClip clip = Constant(0.1f, 1000);
  Mixer m;
  auto slow = m.Start(&clip, {1, 1, false});
  auto fast = m.Start(&clip, {1, 2, false});
  // The fast voice covers 0.98 s of its one-second clip; 0.02 more takes it to 1.02 and ends it,
  // with the slow one at 0.51.
  m.Advance(0.49);
  EXPECT_TRUE(m.IsPlaying(fast));
  EXPECT_NEAR(m.Time(fast), 0.98f, 1e-4f);
  m.Advance(0.02);
  EXPECT_FALSE(m.IsPlaying(fast));
  EXPECT_TRUE(m.IsPlaying(slow));
  EXPECT_NEAR(m.Time(slow), 0.51f, 1e-4f);
  m.Advance(0.5);
  EXPECT_FALSE(m.IsPlaying(slow));
  EXPECT_EQ(m.PlayingCount(), 0);
}

TEST(Mixer, WithEveryVoiceBusyTheOldestIsCutAndOldHandlesGoStale) {
  const AudioClip clip = Constant(0.1f, 1000);
  Mixer m;
  std::vector<engine::VoiceHandle> hs;
  // Fills the mixer exactly, so the next Start has no free voice.
  for (int i = 0; i < Mixer::kMaxVoices; ++i) hs.push_back(m.Start(&clip, {}));
  auto extra = m.Start(&clip, {});
  EXPECT_TRUE(m.IsPlaying(extra));
  EXPECT_FALSE(m.IsPlaying(hs[0])) << "the first started gave way";
  EXPECT_TRUE(m.IsPlaying(hs[1]));
  EXPECT_EQ(m.PlayingCount(), Mixer::kMaxVoices);
  // The handle's voice was given up to make room for extra, so stopping it must not silence the
  // newcomer.
  m.Stop(hs[0]);  // a stale handle touches nothing
  EXPECT_TRUE(m.IsPlaying(extra));
  // A null clip starts nothing and is reported through an invalid handle.
  EXPECT_FALSE(m.Start(nullptr, {}).Valid());
}

}  // namespace
