// Audio sources in a world with the null back end: sounds end when they would
// have ended, on real time, so a paused game still hears them out.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;

// Plays clips made in memory on one source, steps the world at 50 frames a second and asks the
// source or its mixer what is still sounding. The clip second lasts 50 frames; other has 2205
// samples at 22050 Hz, 0.1 s or five frames. The source is created from world in its initialiser,
// so world must stay declared before it.
class AudioSourceTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0f / 50);
  }
  engine::World world;
  AudioClip second{"second", 22050, std::vector<float>(22050, 0.2f)};
  AudioClip other{"other", 22050, std::vector<float>(2205, 0.2f)};
  AudioSource* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, PlayingEndsWithTheClipAndPitchTwoHalvesIt) {
  for (float pitch : {1.0f, 2.0f}) {
    SCOPED_TRACE(pitch);
    source->SetClip(&second);
    source->SetPitch(pitch);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Pitch 2 gives 25 frames. After 24 the source still plays, and two more carry it one frame
    // past the end, which absorbs rounding.
    const int frames = static_cast<int>(50 / pitch);
    Frames(frames - 1);
    EXPECT_TRUE(source->IsPlaying());
    // Time is measured in the clip, not on the clock: 24 frames at pitch 2 read 0.96 s.
    EXPECT_NEAR(source->Time(), (frames - 1) * 0.02f * pitch, 1e-3f);
    Frames(2);
    EXPECT_FALSE(source->IsPlaying());
  }
}

TEST_F(AudioSourceTest, SoundsPlayOnWhileTheGameIsPaused) {
  source->SetClip(&second);
  source->Play();
  world.GetTime().timeScale = 0;
  // 51 frames are 1.02 s of real time, just over the clip's length.
  Frames(51);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopingKeepsPlayingAndStopStops) {
  source->SetClip(&other);
  source->SetLoop(true);
  source->Play();
  // Two seconds, twenty times the clip's length.
  Frames(100);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, HidingOrANewClipStopsTheSoundAndNothingPlaysWhileHidden) {
  source->SetClip(&second);
  source->Play();
  source->SetClip(&other);
  EXPECT_FALSE(source->IsPlaying()) << "a new clip stops the old";
  source->Play();
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  // Asks the mixer as well, so a voice left running behind a stopped source would show.
  EXPECT_EQ(AudioSystem::Of(world)->GetMixer().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenShownAndVolumeReachesTheMixer) {
  auto* music = world.CreateObject("Music");
  // Hidden before the source is added, so that showing it later is the moment playOnAwake acts on.
  music->SetActive(false);
  auto* s = music->AddComponent<AudioSource>();
  s->SetClip(&other);
  s->SetLoop(true);
  s->SetVolume(0.5f);
  s->playOnAwake = true;
  EXPECT_FALSE(s->IsPlaying());
  music->SetActive(true);
  EXPECT_TRUE(s->IsPlaying());
  std::vector<float> out(4);
  // Mixes at the clip's own rate, so the first sample is simply 0.2 x 0.5 = 0.1.
  AudioSystem::Of(world)->GetMixer().Mix(out.data(), 4, 1, 22050);
  EXPECT_FLOAT_EQ(out[0], 0.1f);
  s->SetMute(true);
  AudioSystem::Of(world)->GetMixer().Mix(out.data(), 4, 1, 22050);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_TRUE(s->IsPlaying()) << "muted is still playing";
}

TEST_F(AudioSourceTest, OneShotsLayerWithoutCountingAsPlaying) {
  source->PlayOneShot(&other);
  source->PlayOneShot(&other);
  EXPECT_FALSE(source->IsPlaying());
  // The source does not report one-shots, so the mixer's voice count is what proves that both
  // sound at once.
  EXPECT_EQ(AudioSystem::Of(world)->GetMixer().PlayingCount(), 2);
  Frames(6);
  EXPECT_EQ(AudioSystem::Of(world)->GetMixer().PlayingCount(), 0);
}

// Refuses to open, and its name is what the test looks for in the error log.
class FailingBackend : public engine::AudioBackend {
 public:
  bool Open(engine::Mixer&) override { return false; }
  void Close() override {}
  const char* Name() const override { return "broken"; }
};

TEST_F(AudioSourceTest, ABackEndThatDoesNotOpenFallsBackToNull) {
  // Must exist before the back end is set, or the error would be logged uncaptured.
  engine::LogCapture logs;
  AudioSystem::Of(world)->SetBackend(std::make_unique<FailingBackend>());
  EXPECT_STREQ(AudioSystem::Of(world)->Backend().Name(), "null");
  EXPECT_TRUE(logs.Contains("broken", engine::LogLevel::Error));
  source->SetClip(&other);
  source->Play();
  Frames(6);
  EXPECT_FALSE(source->IsPlaying()) << "time still moves on";
}

}  // namespace
