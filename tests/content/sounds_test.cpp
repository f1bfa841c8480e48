// The game's synthesized sounds and the effect source pool: every clip the game
// asks for exists, effects are short and audible without clipping, the loops join
// their own start, and loading twice keeps one pool. Made in pieces, a clip is the
// clip made whole, and every clip sounds as it always has.
#include "content/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "content/music.h"
#include "content/sound_shaping.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "game/state/modules.h"

namespace {

using bruvask::AudioClipRef;
using bruvask::Modules;

// Ties a clip's name to the address of the static Modules field that holds it. Because it keeps
// the address and not the clip, each test reads what the field holds at that moment: null after a
// reset, the clip once it has been published.
struct ClipField {
  const char* name;
  AudioClipRef* field;
  // Chooses the rules a clip is held to: effects are checked for length, headroom and quiet ends,
  // loops for their length range, their lower peak and their join.
  bool loop;
};

// The tests that walk the fields go through this table, so a clip field without a row here gets
// none of those checks. A name must match both the clip's own name and the key that FindSound
// takes.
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
    {"audioEndItem", &Modules::audioEndItem, false},
};

// Takes absolute values so that negative swings count: {0.2, -0.5} gives 0.5. An empty span gives
// 0.
float Peak(std::span<const float> s) {
  float top = 0;
  for (float v : s) top = std::max(top, std::fabs(v));
  return top;
}

// The step and the turn of slope across the loop point (last sample to first),
// against their mean size among the `reach` samples either side of it.
struct Seam {
  float jump;
  // Two turns use the step across the loop point, one centred on the last sample and one on the
  // first; this is the larger.
  float turn;
  float meanStep;
  float meanTurn;
};
// Needs a non-empty span, since indices are taken modulo its size, and a reach of at least 2: with
// 1 the only turn left is skipped and the mean would divide by zero.
Seam MeasureSeam(std::span<const float> s, long reach) {
  const long n = static_cast<long>(s.size());
  // Wraps any index into the loop. The remainder of a negative number is negative in C++, so n is
  // added and the remainder taken again: with n = 1000, index -1 gives -1, then 999, the last
  // sample.
  auto at = [&](long i) { return s[static_cast<size_t>((i % n + n) % n)]; };
  // The change between two neighbouring steps, centred on i. It catches a kink where the level
  // meets but the direction breaks, which the jump alone would miss.
  auto turn = [&](long i) { return std::fabs((at(i + 1) - at(i)) - (at(i) - at(i - 1))); };
  Seam seam{std::fabs(at(0) - at(-1)), std::max(turn(-1), turn(0)), 0, 0};
  int steps = 0, turns = 0;
  for (long i = -reach; i < reach; ++i) {
    if (i == -1) continue;  // the step across the loop point itself
    seam.meanStep += std::fabs(at(i + 1) - at(i));
    ++steps;
    // This skip comes after the step is added because the step from sample 0 to 1 is an ordinary
    // one; only the turn at 0 reaches back over the loop point. A reach of 16 therefore averages
    // 31 steps and 30 turns.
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
  // The Modules fields are static and outlive a test, so they are reset on both sides of each one.
  // TearDown runs before the world member is destroyed, so the published list of sources is
  // emptied while that world still exists.
  void SetUp() override { Modules::RestoreInitialValues(); }
  void TearDown() override { Modules::RestoreInitialValues(); }

  // Counts the root objects that bear the pool's name, so a second pool made by a repeated load
  // shows as 2. A pool placed under another object would not be counted.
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
    // Compares pointers, not contents: the field and the lookup by name must share one clip.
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
  // These two have no row in kFields and are reached by name only. A failed lookup is pushed as
  // null and stopped by the assertion at the top of the loop below.
  effects.push_back(content::FindSound("audioCoin"));
  effects.push_back(content::FindSound("audioHorn"));
  // The background loop's peak is the level each effect has to fit above. If it were 0.45, the
  // highest peak the loops test allows, an effect could reach 0.55 before the sum passed full
  // scale.
  const float musicPeak = Peak(Modules::audioBackgrond->Samples());
  for (const engine::AudioClip* clip : effects) {
    ASSERT_NE(clip, nullptr);
    SCOPED_TRACE(clip->Name());
    const std::span<const float> s = clip->Samples();
    EXPECT_LT(clip->Length(), 2.0f);
    EXPECT_GT(Peak(s), 0.3f);
    // Over the music's loudest moment it still does not clip.
    EXPECT_LE(Peak(s) + musicPeak, 1.0f);
    // A clip that began or ended far from zero would click as it started or stopped, so both end
    // samples must stay within one hundredth of full scale.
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
    // The limits come from the samples around the join, not from a fixed level, so they follow how
    // loud and busy the music is there. A step up to twice the local average passes as part of the
    // waveform.
    EXPECT_LE(seam.jump, 2 * seam.meanStep);
    EXPECT_LE(seam.turn, 2 * seam.meanTurn);
    // The same measure does see a loop cut off in the middle of a bar.
    const Seam cut = MeasureSeam(s.first(s.size() * 5 / 7), 16);
    EXPECT_GT(cut.jump, 2 * cut.meanStep);
  }
}

TEST_F(SoundsTest, LoadingTwiceKeepsOnePoolAndTheSameClips) {
  content::LoadSounds(world);
  // A copy, not a reference: the second load may rewrite the static list, and a reference would
  // then be compared with itself.
  const std::vector<bruvask::AudioSourceRef> first = Modules::audioSource;
  const AudioClipRef music = Modules::audioBackgrond;
  ASSERT_EQ(first.size(), static_cast<size_t>(content::kAudioPoolSize));
  content::LoadSounds(world);
  EXPECT_EQ(PoolCount(), 1);
  EXPECT_EQ(Modules::audioSource, first);
  EXPECT_EQ(Modules::audioBackgrond, music);
}

TEST_F(SoundsTest, PoolOutlivesASceneLoadAndIsPublishedAgain) {
  // The next scene builds nothing, so a pool found after the load can only be the one carried over
  // or one made by the second LoadSounds. Comparing the sources with the first list tells these
  // apart.
  world.RegisterScene("Next", [](engine::World&) {});
  content::LoadSounds(world);
  const std::vector<bruvask::AudioSourceRef> first = Modules::audioSource;
  world.LoadScene("Next");
  // Clears the published fields while the pool object stays in the world. LoadSounds then has to
  // find that pool and publish its sources again, not build another.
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
  // Room for 4800 interleaved stereo frames, which is a tenth of a second at 48000 Hz. The buffer
  // is reused, so the silence expected after StopAll also shows that Mix overwrites what the
  // previous block left there.
  std::vector<float> out(2 * 4800);
  auto mixPeak = [&] {
    mixer.Mix(out.data(), 4800, 2, 48000);
    return Peak(out);
  };
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  EXPECT_GT(mixPeak(), 0.1f);
  // Silences the button before the music starts; otherwise its tail could make the later check
  // pass without the loop being heard.
  mixer.StopAll();
  EXPECT_EQ(mixPeak(), 0.0f);
  engine::GameObject* camera = world.CreateObject("Camera");
  Modules::PlayAudioClipLoop(Modules::audioBackgrond, camera);
  EXPECT_GT(mixPeak(), 0.05f);
  EXPECT_TRUE(camera->GetComponent<engine::AudioSource>()->IsPlaying());
}

// What each clip sounded like when it was made in one go: its length, RMS and mean
// level, and the samples at 1/9, 2/9, ... 8/9 of it. Making the clips in pieces
// over the loading scene's frames must not change a note.
struct Fingerprint {
  const char* name;
  size_t frames;
  double rms;
  double meanLevel;
  // Entry k - 1 is the sample at index frames * k / 9, rounded down. For the 1663 frames of
  // audioButton the first is sample 184 and the last is sample 1478.
  float samples[8];
};
// Measured values, so a deliberate change to how a clip sounds needs new numbers in its row. The
// rows are found by name through FindSound, which lets them include audioCoin and audioHorn.
const Fingerprint kFingerprints[] = {
    {"audioCollider",
     7998,
     0.155722792,
     0.110430662,
     {-0.310590744, 0.256357819, 0.0905881748, 0.0146699436, -0.109212972, 0.0732626617, 0.0062485286, -0.0274345707}},
    {"audioColliderDie",
     33538,
     0.0828994467,
     0.0478327372,
     {-0.26329869, -0.109911144, -0.0395714305, 0.0579700582, -0.010999511, 0.00524301548, -0.00661286293,
      0.00137643726}},
    {"audioSurprise",
     10879,
     0.163343754,
     0.136178831,
     {-0.325153947, -0.262020826, -0.135259613, -0.194738612, -0.135296538, 0.1749347, -0.195736349, 0.0593814924}},
    {"audioShowMessage",
     12791,
     0.0860664019,
     0.0563489033,
     {-0.0574275106, -0.131005809, 0.00370688597, 0.0581207611, -0.0582712106, 0.0218333658, 0.00862854347,
      -0.0133137973}},
    {"audioRocket",
     41599,
     0.109165567,
     0.0829123829,
     {-0.0384410098, 0.14679718, 0.0436098576, 0.0886605009, -0.0135586439, 0.108693562, -0.0656549782, 0.0817599446}},
    {"audioCable",
     32640,
     0.0663569536,
     0.0481705053,
     {0.0825370774, 0.0485989042, -0.0526357405, -0.00708512776, 0.0604838692, 0.0210246798, 0.0531424768,
      0.00925209932}},
    {"audioTrapoline",
     20799,
     0.13057658,
     0.108773079,
     {-0.128795683, 0.14558728, -0.00504937349, 0.132963911, 0.0527649261, -0.220515549, 0.108786501, 0.0193873066}},
    {"audioBrokenGlass",
     27341,
     0.040156833,
     0.021759193,
     {0.00930910837, -0.0996258408, -0.0170091745, 0.00644514151, 0.00609526224, 0.00988955703, 0.00120583759,
      0.00153603149}},
    {"audioParReborn",
     31984,
     0.0946806176,
     0.0667677125,
     {0.0214643255, 0.187411174, 0.0708276555, 0.240132317, -0.0317009836, -0.000611653901, -0.0461572036,
      -0.0167684164}},
    {"audioParColSkis",
     20168,
     0.119762897,
     0.0992668716,
     {0.0918183103, -0.0455589257, 0.047104381, 0.180322662, 0.0244741049, -0.165887818, -0.110605426, -0.0430729873}},
    {"audioBonusText",
     13437,
     0.128676117,
     0.099858017,
     {0.134392709, -0.226601854, 0.0689464137, -0.22877875, 0.0619116724, -0.0687857792, 0.00912831444, -0.0178851653}},
    {"audioEatBonusBox",
     16628,
     0.0976696735,
     0.0681210306,
     {0.0763401017, 0.0437851325, -0.261647254, -0.206310779, -0.101594567, -0.0302532632, 0.00386171462,
      0.0173695926}},
    {"audioPoStart",
     20159,
     0.172025765,
     0.144614266,
     {-0.257328331, -0.14951323, 0.0749754012, -0.202376544, 0.134272188, 0.248462647, 0.0592708811, -0.261170566}},
    {"audioPoNear",
     14080,
     0.188433896,
     0.1538349,
     {0.04935994, -0.170507237, 0.124002598, -0.0180074852, -0.177074477, 0.0917387232, 0.061160598, 0.0188769996}},
    {"audioPoFar",
     14079,
     0.126964956,
     0.0995650238,
     {0.208305374, -0.0226266589, 0.148445621, 0.0132133225, -0.0377770253, -0.145952731, -0.113738172, -0.0850997046}},
    {"audioBackgrond",
     990968,
     0.0979689091,
     0.0749660997,
     {0.0679790229, -0.0246704482, 0.0345314071, -0.12536487, -0.0275158808, -0.0624615811, -0.140382335,
      -0.00335917971}},
    {"audioRoadBonus",
     438857,
     0.087841274,
     0.0634019312,
     {-0.197575077, 0.0741763189, 0.0533045717, -0.0477410443, -0.0742576197, 0.115661457, -0.00133194029,
      0.0435402207}},
    {"audioButton",
     1663,
     0.0696171771,
     0.0442217277,
     {0.124688558, -0.0766060948, 0.0403557308, 0.0177813377, -0.0396631993, 0.0277159382, 0.00242241821,
      -0.00998283736}},
    {"audioTapPlay",
     25900,
     0.0929918675,
     0.0602485445,
     {-0.084221743, 0.287442774, -0.130067334, -0.0201280937, -0.0219852962, -0.0359850787, 0.0071518058,
      0.0110357059}},
    {"audioOpenBox",
     43192,
     0.053583701,
     0.0372553957,
     {0.0409103893, 0.045265276, 0.0151308095, -0.027065495, -0.0341357365, -0.00445368933, -0.00702809589,
      0.00564860227}},
    {"audioSwipeMove",
     6400,
     0.069018985,
     0.0466183349,
     {0.00468579447, 0.0603516251, 0.186292768, -0.0222796015, -0.155999482, 0.0078662429, -0.0201642271,
      0.0263023172}},
    {"audioSwipeUp",
     8320,
     0.0753079669,
     0.053912545,
     {-0.0199136175, -0.0872866958, 0.00811430812, -0.0257326029, 0.126361385, 0.103406817, 0.0276557989,
      0.0515551083}},
    {"audioSwipeDown",
     8320,
     0.0707029378,
     0.0524054159,
     {-0.0973519534, -0.0922116935, 0.0406783819, -0.0425698869, 0.0463360623, -0.100208066, -0.106857374,
      0.00620922539}},
    {"audioUpSkis",
     29104,
     0.114582271,
     0.0827451314,
     {0.0238727368, 0.147919923, -0.0351202935, 0.111716628, -0.449999988, -0.0439076349, 0.00504610827,
      -0.00182638096}},
    {"audioCoin",
     13436,
     0.114960584,
     0.0912571733,
     {0.00570473867, -0.222457245, 0.129751682, -0.10813988, 0.0865268558, -0.0618262738, 0.0412422046, -0.0202541873}},
    {"audioHorn",
     14404,
     0.212024678,
     0.155564849,
     {-0.354559809, 0.327295899, -0.000675213872, 0.000729898165, 1.10001329e-05, -0.0104921758, -0.000724900689,
      -0.340977401}},
};

TEST_F(SoundsTest, EveryClipSoundsAsItAlwaysHas) {
  for (const Fingerprint& f : kFingerprints) {
    SCOPED_TRACE(f.name);
    // Nothing is loaded first, so this also relies on FindSound making a clip that does not exist
    // yet.
    const engine::AudioClip* clip = content::FindSound(f.name);
    ASSERT_NE(clip, nullptr);
    const std::span<const float> s = clip->Samples();
    // Stops here on a wrong length, because the sample positions below are derived from the size
    // and would no longer line up with the table.
    ASSERT_EQ(s.size(), f.frames);
    // Sums in double: the longest clip has nearly a million samples, and float rounding over that
    // many additions could exceed the one-in-a-million tolerance.
    double sq = 0, level = 0;
    for (float v : s) {
      sq += static_cast<double>(v) * v;
      level += std::fabs(v);
    }
    EXPECT_NEAR(std::sqrt(sq / static_cast<double>(s.size())), f.rms, 1e-6 * f.rms);
    EXPECT_NEAR(level / static_cast<double>(s.size()), f.meanLevel, 1e-6 * f.meanLevel);
    // The tolerance is absolute here, unlike the relative ones above, because a sample may lie
    // next to zero, as one of audioHorn's does at about 0.000011, where a relative limit would be
    // far too tight.
    for (size_t k = 1; k <= 8; ++k) EXPECT_NEAR(s[s.size() * k / 9], f.samples[k - 1], 1e-6f) << k << "/9";
  }
}

// A loop made in small uneven pieces is the loop made whole, sample for sample; its
// work only grows, is all known before it starts, and Step(0) does nothing.
TEST(MusicLoopMaker, InPiecesItMakesTheLoopMadeWhole) {
  for (content::MusicLoop loop : {content::MusicLoop::Main, content::MusicLoop::BonusRoad}) {
    const engine::AudioClipPtr whole =
        loop == content::MusicLoop::Main ? content::MakeMusicLoop() : content::MakeBonusRoadLoop();
    content::MusicLoopMaker maker(loop);
    const size_t total = maker.TotalWork();
    EXPECT_FALSE(maker.Step(0));
    EXPECT_EQ(maker.WorkDone(), 0u);
    int steps = 0;
    size_t before = 0;
    constexpr size_t kPieces[] = {1, 1000, 50000, 200000};
    // The call that finishes the loop returns true and skips the body, so the body sees only
    // unfinished states. The piece sizes repeat in turn, and even a piece of 1 must move the work
    // forward.
    while (!maker.Step(kPieces[steps % 4])) {
      // An assertion and not an expectation, because a step that made no progress would keep this
      // loop running for ever.
      ASSERT_GT(maker.WorkDone(), before);
      ASSERT_LT(maker.WorkDone(), total);
      ASSERT_EQ(maker.TakeClip(), nullptr) << "no clip before the loop is whole";
      before = maker.WorkDone();
      ++steps;
    }
    // Guards the test itself: if one call did nearly all the work, the comparison below would say
    // little about making the loop in pieces.
    EXPECT_GT(steps, 30);
    EXPECT_TRUE(maker.Done());
    EXPECT_EQ(maker.WorkDone(), total);
    const engine::AudioClipPtr made = maker.TakeClip();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), whole->Name());
    const std::span<const float> a = whole->Samples(), b = made->Samples();
    // std::equal reads as many samples from the second clip as the first one has, so the sizes
    // must be known to match before it runs.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
  }
}

// The loading scene's way: none made before it asks, then about the share it asks
// for, each clip published only once whole, and all of them by the end. A loop
// asked for by name while part made is finished there and then.
TEST_F(SoundsTest, MadeAShareAtATimeEachClipIsPublishedWhole) {
  // Made clips are kept for the whole process, not per world, so once another test has made some
  // there is no untouched start left to observe. The test does its work only when it runs before
  // them or alone.
  if (content::SoundsMadeShare() > 0) GTEST_SKIP() << "the clips were made earlier in this process";
  // Publishes the source pool at once but makes no clip, which the checks that follow confirm.
  content::StartSounds(world);
  EXPECT_EQ(Modules::audioSource.size(), static_cast<size_t>(content::kAudioPoolSize));
  for (const ClipField& f : kFields) EXPECT_EQ(*f.field, nullptr) << f.name << " before any is made";
  EXPECT_FALSE(content::MakeSoundsUpTo(0));
  EXPECT_EQ(content::SoundsMadeShare(), 0.0f);

  float last = 0;
  int published = 0;
  bool askedMidway = false;
  for (float share = 0.05f; share < 1; share += 0.05f) {
    EXPECT_FALSE(content::MakeSoundsUpTo(share));
    const float now = content::SoundsMadeShare();
    EXPECT_GE(now, share);
    // The limit starts from whichever is further on, because the lookup below can push the made
    // share ahead of the one asked for. With 0.6 already made and 0.35 asked for, up to 0.7 is
    // accepted.
    EXPECT_LT(now, std::max(share, last) + 0.1f) << "no more than asked, give or take one piece";
    EXPECT_GE(now, last);
    last = now;
    int count = 0;
    for (const ClipField& f : kFields) count += *f.field != nullptr;
    EXPECT_GE(count, published);
    published = count;
    // Open only between the publishing of audioPoFar and that of audioBackgrond. It depends on the
    // order in which clips are made: if that order changed so that no step landed here, the
    // askedMidway check after the loop would fail.
    if (!askedMidway && Modules::audioPoFar && !Modules::audioBackgrond) {
      // Part way into the menu loop, which comes after the chaser's chirps.
      askedMidway = true;
      const engine::AudioClip* music = content::FindSound("audioBackgrond");
      const engine::AudioClipPtr whole = content::MakeMusicLoop();
      ASSERT_EQ(music->FrameCount(), whole->FrameCount());
      EXPECT_TRUE(std::equal(whole->Samples().begin(), whole->Samples().end(), music->Samples().begin()));
      // FindSound finished the loop outside MakeSoundsUpTo, so the share is read again; with the
      // old value the next round's upper limit would be too low.
      last = content::SoundsMadeShare();
    }
  }
  EXPECT_TRUE(askedMidway);
  EXPECT_TRUE(content::MakeSoundsUpTo(1));
  EXPECT_EQ(content::SoundsMadeShare(), 1.0f);
  for (const ClipField& f : kFields) {
    ASSERT_NE(*f.field, nullptr) << f.name;
    EXPECT_EQ(*f.field, content::FindSound(f.name));
  }
  // Asking for less than is already made neither undoes anything nor reports unfinished work.
  EXPECT_TRUE(content::MakeSoundsUpTo(0.5f)) << "all made stays all made";
}

// The loops' echo works in place; it must give what reading from a dry copy gives,
// whatever the delay against the loop's length.
TEST(SoundShaping, EchoInPlaceIsTheEchoOfADryCopy) {
  // At about 32000 samples a second these are roughly 0, 32, 320, 640 and 1600 samples against a
  // loop of 1000. They cover no delay, a second echo that wraps past the start (twice 640), and a
  // delay longer than the loop itself.
  for (float delay : {0.0f, 0.001f, 0.01f, 0.02f, 0.05f}) {
    SCOPED_TRACE(delay);
    content::sound::Buffer b(1000);  // 31 ms at the sound rate
    // The extra 0.5 on every 17th sample breaks up the smooth sine, so an echo read from the wrong
    // place stands out.
    for (size_t i = 0; i < b.size(); ++i) b[i] = std::sin(0.37f * static_cast<float>(i)) + (i % 17 == 0 ? 0.5f : 0);
    // Taken before the call, since EchoLoop overwrites its input and the expected values need the
    // untouched samples.
    const content::sound::Buffer dry = b;
    content::sound::EchoLoop(b, delay, 0.3f, 0.12f);
    // A delay longer than the loop wraps round it: 1600 samples become 600. Keeping d below n also
    // keeps the unsigned subtraction n - d from going below zero.
    const size_t n = dry.size(), d = content::sound::Frames(delay) % n;
    for (size_t i = 0; i < n; ++i) {
      // Stepping forward by n - d is stepping back by d around the loop. With n = 1000, d = 640
      // and i = 100, the first echo reads sample 460 and the second sample 820. The two echoes are
      // summed before the dry sample is added; since the comparison is exact, another grouping
      // could round differently and fail.
      const float want = dry[i] + (0.3f * dry[(i + n - d) % n] + 0.12f * dry[(i + 2 * (n - d)) % n]);
      ASSERT_EQ(b[i], want) << i;
    }
  }
}

}  // namespace
