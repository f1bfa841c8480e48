// The game's synthesized sounds and the effect source pool: every clip the game
// asks for exists, effects are short and audible without clipping, the loops join
// their own start, and loading twice keeps one pool.
#include "content/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "game/state/modules.h"

namespace {

using bruvask::AudioClipRef;
using bruvask::Modules;

struct ClipField {
  const char* name;
  AudioClipRef* field;
  bool loop;
};

const ClipField kFields[] = {
    {"audioCollider", &Modules::audioCollider, false},   {"audioColliderDie", &Modules::audioColliderDie, false},
    {"audioSurprise", &Modules::audioSurprise, false},   {"audioShowMessage", &Modules::audioShowMessage, false},
    {"audioRocket", &Modules::audioRocket, false},       {"audioCable", &Modules::audioCable, false},
    {"audioTrapoline", &Modules::audioTrapoline, false}, {"audioBrokenGlass", &Modules::audioBrokenGlass, false},
    {"audioParReborn", &Modules::audioParReborn, false}, {"audioParColSkis", &Modules::audioParColSkis, false},
    {"audioBonusText", &Modules::audioBonusText, false}, {"audioEatBonusBox", &Modules::audioEatBonusBox, false},
    {"audioPoStart", &Modules::audioPoStart, false},     {"audioPoNear", &Modules::audioPoNear, false},
    {"audioPoFar", &Modules::audioPoFar, false},         {"audioBackgrond", &Modules::audioBackgrond, true},
    {"audioRoadBonus", &Modules::audioRoadBonus, true},  {"audioButton", &Modules::audioButton, false},
    {"audioTapPlay", &Modules::audioTapPlay, false},     {"audioOpenBox", &Modules::audioOpenBox, false},
    {"audioSwipeMove", &Modules::audioSwipeMove, false}, {"audioSwipeUp", &Modules::audioSwipeUp, false},
    {"audioSwipeDown", &Modules::audioSwipeDown, false}, {"audioUpSkis", &Modules::audioUpSkis, false},
};

float Peak(std::span<const float> s) {
  float top = 0;
  for (float v : s) top = std::max(top, std::fabs(v));
  return top;
}

// The step and the turn of slope across the loop point (last sample to first),
// against their mean size among the `reach` samples either side of it.
struct Seam {
  float jump;
  float turn;
  float meanStep;
  float meanTurn;
};
Seam MeasureSeam(std::span<const float> s, long reach) {
  const long n = static_cast<long>(s.size());
  auto at = [&](long i) { return s[static_cast<size_t>((i % n + n) % n)]; };
  auto turn = [&](long i) { return std::fabs((at(i + 1) - at(i)) - (at(i) - at(i - 1))); };
  Seam seam{std::fabs(at(0) - at(-1)), std::max(turn(-1), turn(0)), 0, 0};
  int steps = 0, turns = 0;
  for (long i = -reach; i < reach; ++i) {
    if (i == -1) continue;  // the step across the loop point itself
    seam.meanStep += std::fabs(at(i + 1) - at(i));
    ++steps;
    if (i == 0) continue;  // turns that use that step
    seam.meanTurn += turn(i);
    ++turns;
  }
  seam.meanStep /= static_cast<float>(steps);
  seam.meanTurn /= static_cast<float>(turns);
  return seam;
}

class SoundsTest : public ::testing::Test {
 protected:
  void SetUp() override { Modules::RestoreInitialValues(); }
  void TearDown() override { Modules::RestoreInitialValues(); }

  int PoolCount() const {
    int n = 0;
    for (engine::GameObject* r : world.Roots()) n += r->Name() == content::kAudioPoolName;
    return n;
  }

  engine::World world;
};

TEST_F(SoundsTest, EveryClipFieldIsFilledWithItsOwnClip) {
  content::LoadSounds(world);
  for (const ClipField& f : kFields) {
    SCOPED_TRACE(f.name);
    ASSERT_NE(*f.field, nullptr);
    EXPECT_EQ((*f.field)->Name(), f.name);
    EXPECT_EQ(content::FindSound(f.name), *f.field);
    EXPECT_GT((*f.field)->FrameCount(), 0u);
  }
  EXPECT_EQ(content::FindSound("audioNothing"), nullptr);
}

TEST_F(SoundsTest, EffectsAreShortAudibleUnclippedAndStartAndEndQuietly) {
  content::LoadSounds(world);
  std::vector<const engine::AudioClip*> effects;
  for (const ClipField& f : kFields)
    if (!f.loop) effects.push_back(*f.field);
  effects.push_back(content::FindSound("audioCoin"));
  effects.push_back(content::FindSound("audioHorn"));
  const float musicPeak = Peak(Modules::audioBackgrond->Samples());
  for (const engine::AudioClip* clip : effects) {
    ASSERT_NE(clip, nullptr);
    SCOPED_TRACE(clip->Name());
    const std::span<const float> s = clip->Samples();
    EXPECT_LT(clip->Length(), 2.0f);
    EXPECT_GT(Peak(s), 0.3f);
    // Over the music's loudest moment it still does not clip.
    EXPECT_LE(Peak(s) + musicPeak, 1.0f);
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
  }
}

TEST_F(SoundsTest, LoopsRunSeveralBarsAndSitUnderTheEffects) {
  content::LoadSounds(world);
  for (const ClipField& f : kFields) {
    if (!f.loop) continue;
    SCOPED_TRACE(f.name);
    EXPECT_GT((*f.field)->Length(), 10.0f);
    EXPECT_LT((*f.field)->Length(), 40.0f);
    EXPECT_GT(Peak((*f.field)->Samples()), 0.2f);
    EXPECT_LE(Peak((*f.field)->Samples()), 0.45f);
  }
}

TEST_F(SoundsTest, LoopsJoinTheirStartWithoutAJump) {
  content::LoadSounds(world);
  for (const ClipField& f : kFields) {
    if (!f.loop) continue;
    SCOPED_TRACE(f.name);
    const std::span<const float> s = (*f.field)->Samples();
    const Seam seam = MeasureSeam(s, 16);
    EXPECT_LE(seam.jump, 2 * seam.meanStep);
    EXPECT_LE(seam.turn, 2 * seam.meanTurn);
    // The same measure does see a loop cut off in the middle of a bar.
    const Seam cut = MeasureSeam(s.first(s.size() * 5 / 7), 16);
    EXPECT_GT(cut.jump, 2 * cut.meanStep);
  }
}

TEST_F(SoundsTest, LoadingTwiceKeepsOnePoolAndTheSameClips) {
  content::LoadSounds(world);
  const std::vector<bruvask::AudioSourceRef> first = Modules::audioSource;
  const AudioClipRef music = Modules::audioBackgrond;
  ASSERT_EQ(first.size(), static_cast<size_t>(content::kAudioPoolSize));
  content::LoadSounds(world);
  EXPECT_EQ(PoolCount(), 1);
  EXPECT_EQ(Modules::audioSource, first);
  EXPECT_EQ(Modules::audioBackgrond, music);
}

TEST_F(SoundsTest, PoolOutlivesASceneLoadAndIsPublishedAgain) {
  world.RegisterScene("Next", [](engine::World&) {});
  content::LoadSounds(world);
  const std::vector<bruvask::AudioSourceRef> first = Modules::audioSource;
  world.LoadScene("Next");
  Modules::RestoreInitialValues();
  ASSERT_TRUE(Modules::audioSource.empty());
  content::LoadSounds(world);
  EXPECT_EQ(PoolCount(), 1);
  EXPECT_EQ(Modules::audioSource, first);
  EXPECT_NE(Modules::audioButton, nullptr);
  for (const auto& ref : Modules::audioSource) EXPECT_TRUE(ref);
}

TEST_F(SoundsTest, EffectsAndMusicComeOutOfTheMixer) {
  engine::Mixer& mixer = engine::AudioSystem::Of(world)->GetMixer();
  content::LoadSounds(world);
  std::vector<float> out(2 * 4800);
  auto mixPeak = [&] {
    mixer.Mix(out.data(), 4800, 2, 48000);
    return Peak(out);
  };
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  EXPECT_GT(mixPeak(), 0.1f);
  mixer.StopAll();
  EXPECT_EQ(mixPeak(), 0.0f);
  engine::GameObject* camera = world.CreateObject("Camera");
  Modules::PlayAudioClipLoop(Modules::audioBackgrond, camera);
  EXPECT_GT(mixPeak(), 0.05f);
  EXPECT_TRUE(camera->GetComponent<engine::AudioSource>()->IsPlaying());
}

}  // namespace
