// The sound-effect helpers: the pool of effect sources and the coin pitch series.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "game/state/modules.h"

namespace bruvask_test {
namespace {

using bruvask::Modules;

// Runs the effect-sound helpers of Modules against a real world holding three audio sources.
// Modules is static state that outlives a test, so SetUp and TearDown both restore its start
// values. Coin tests drive the clock through CoinAt, which frees the sources and reads the
// resulting pitch. The others call the helpers directly and inspect which source plays which clip.
class EffectSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Modules::RestoreInitialValues();
    // Pool order matters: sources[i] and the i-th entry of Modules::audioSource are the same
    // source, which the tests of first-free choice rely on.
    for (int i = 0; i < 3; ++i) {
      sources.push_back(world.CreateObject("Fx" + std::to_string(i))->AddComponent<engine::AudioSource>());
      Modules::audioSource.emplace_back(sources.back());
    }
    world.Step(1.0f / 60);
  }
  void TearDown() override { Modules::RestoreInitialValues(); }

  // A coin picked up at game time t; the pitch it sounded at, or 0 when silent.
  float CoinAt(double t) {
    // The clock is set directly instead of stepped, so the gap between two coins is exactly the
    // difference of the times passed in.
    world.GetTime().time = t;
    for (auto* s : sources) s->Stop();  // every source free: only the series decides
    Modules::PlayAudioClipFree(&coin, true);
    for (auto* s : sources)
      if (s->IsPlaying()) return s->Pitch();
    // Zero cannot be mistaken for a series pitch, which runs from 0.75 to 0.95 here.
    return 0;
  }

  engine::World world;
  engine::AudioClip coin{"coin", 22050, std::vector<float>(22050, 0.1f)};
  // A tenth of a second long (2205 of 22050 samples). No test steps the world after playing it, so
  // its source stays busy until something stops or replaces it.
  engine::AudioClip click{"click", 22050, std::vector<float>(2205, 0.1f)};
  std::vector<engine::AudioSource*> sources;
};

TEST_F(EffectSoundTest, CloseCoinsRiseInPitchUpToTheTop) {
  std::vector<float> pitches;
  // The coins come at 1.0, 1.2, 1.4 and so on: 0.2 s apart is far enough to sound and close enough
  // to continue the series. Each adds 0.04 to 0.75, so the sixth reaches 0.95 and the later ones
  // stay there.
  for (int i = 0; i < 8; ++i) pitches.push_back(CoinAt(1.0 + 0.2 * i));
  const float expected[] = {0.75f, 0.79f, 0.83f, 0.87f, 0.91f, 0.95f, 0.95f, 0.95f};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(pitches[static_cast<size_t>(i)], expected[i], 1e-5f) << i;
  EXPECT_LE(pitches.back(), Modules::maxPitchCoin);
}

TEST_F(EffectSoundTest, CoinsCloserThanATenthAreSilent) {
  float first = CoinAt(2.0);
  EXPECT_EQ(CoinAt(2.05), 0.0f);
  // Only 0.05 s after the silent coin but 0.10 s after the first, so a silent coin must move
  // neither the remembered time nor the pitch. The limit itself counts as far enough; in float,
  // 2.1f - 2.0f falls just below 0.1f, so a changed type or comparison can silence this coin.
  float third = CoinAt(2.10);
  EXPECT_NEAR(first, 0.75f, 1e-6f);
  EXPECT_NEAR(third, first + Modules::numChangePith, 1e-5f);
}

TEST_F(EffectSoundTest, APauseOfHalfASecondStartsANewSeries) {
  CoinAt(3.0);
  // Raises the series to 0.79, so without a new start the coin at 3.8 would sound at 0.83.
  CoinAt(3.2);
  EXPECT_NEAR(CoinAt(3.8), Modules::minPitchCoin, 1e-6f);  // 0.6 s after the last
  EXPECT_NEAR(CoinAt(4.2), 0.79f, 1e-5f);                  // 0.4 s: the series goes on
  EXPECT_NEAR(CoinAt(4.7), Modules::minPitchCoin, 1e-6f);  // exactly 0.5 s
}

TEST_F(EffectSoundTest, EffectsTakeTheFirstFreeSourceAndCutTheFirstWhenAllAreBusy) {
  world.GetTime().time = 5;
  Modules::PlayAudioClipFree(&click, false);
  Modules::PlayAudioClipFree(&click, false);
  EXPECT_TRUE(sources[0]->IsPlaying());
  EXPECT_TRUE(sources[1]->IsPlaying());
  EXPECT_FALSE(sources[2]->IsPlaying());
  EXPECT_EQ(sources[1]->Pitch(), 1.0f);
  Modules::PlayAudioClipFree(&click, false);
  // No time has passed, so the three clicks still hold all sources; the coin replaces the clip on
  // source 0 and leaves source 2 alone.
  Modules::PlayAudioClipFree(&coin, false);  // all busy: the first source is cut
  EXPECT_EQ(sources[0]->Clip(), &coin);
  EXPECT_EQ(sources[2]->Clip(), &click);
}

TEST_F(EffectSoundTest, NothingPlaysWithSoundOffNoClipOrNoPool) {
  world.GetTime().time = 6;
  Modules::volumeAction = 0;
  Modules::PlayAudioClipFree(&click, false);
  Modules::PlayAudioClipFree(&coin, true);
  // Sound is back on, so the null clip alone must keep the next call silent.
  Modules::volumeAction = 1;
  Modules::PlayAudioClipFree(nullptr, false);
  for (auto* s : sources) EXPECT_FALSE(s->IsPlaying());
  Modules::audioSource.clear();
  Modules::PlayAudioClipFree(&click, false);  // no crash, nothing to play on
  // The pool is already empty when source 0 goes, and is refilled with source 1 alone. The last
  // click shows that playing works again after the empty pool.
  world.Destroy(sources[0]->gameObject());
  Modules::audioSource.emplace_back(sources[1]);
  Modules::PlayAudioClipFree(&click, false);
  EXPECT_TRUE(sources[1]->IsPlaying());
}

TEST_F(EffectSoundTest, LoopPlaysOnTheObjectsOwnSourceAtTheMusicVolume) {
  engine::GameObject* cam = world.CreateObject("CamContent");
  Modules::volumeBackground = 0;
  // The object has no source yet, so the call has to add one. At volume 0 the loop still starts,
  // unlike an effect, and can be heard once the volume is raised.
  Modules::PlayAudioClipLoop(&coin, cam);
  auto* s = cam->GetComponent<engine::AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_TRUE(s->Loop());
  EXPECT_EQ(s->Volume(), 0.0f);
  Modules::volumeBackground = 1;
  Modules::PlayAudioClipLoop(&click, cam);
  // The second call reuses the source added by the first, so the pointer s stays good and two
  // loops never overlap on the object.
  EXPECT_EQ(cam->GetComponents<engine::AudioSource>().size(), 1u);
  EXPECT_EQ(s->Clip(), &click);
  EXPECT_EQ(s->Volume(), 1.0f);
}

}  // namespace
}  // namespace bruvask_test
