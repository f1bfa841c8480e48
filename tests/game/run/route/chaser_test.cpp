// The chaser: for his first ten physics steps of a run he holds the place he was
// put at, then replays the hero's path ten steps late; he falls back with one far
// sound and comes near with one near sound, and a stumble while he is still
// falling back turns him round at once, shown all the way.
#include <cmath>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/run/world/qelto_enemy_manager.h"
#include "tests/game/run/route/route_fixture.h"

using bruvask::Modules;
using bruvask::StatusGame;
using engine::Vec3;

namespace {

// Counts the starts of one sound on the game's effect sources, frame by frame.
class SoundCounter {
 public:
  explicit SoundCounter(const engine::AudioClip* clip) : clip_(clip) { Look(); }
  // Call once a frame.
  void Look() {
    const auto& sources = Modules::audioSource;
    was_.resize(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
      engine::AudioSource* s = sources[i].Get();
      const bool now = s && s->Clip() == clip_ && s->IsPlaying();
      const float t = now ? s->Time() : 0;
      if (now && (!was_[i].playing || t < was_[i].time)) ++starts_;
      was_[i] = {now, t};
    }
  }
  int Starts() const { return starts_; }

 private:
  struct Seen {
    bool playing = false;
    float time = 0;
  };
  const engine::AudioClip* clip_;
  std::vector<Seen> was_;
  int starts_ = 0;
};

class Chaser : public testing_support::RouteFixture {
 protected:
  bruvask::QeltoEnemyManager* Enemy() const {
    engine::GameObject* g = Page()->createEnemyLeft.Get();
    return g ? g->GetComponent<bruvask::QeltoEnemyManager>() : nullptr;
  }
  float EnemyZ() const { return Enemy()->gameObject()->Position().z; }
  bool Shown() const {
    for (engine::GameObject* c : Enemy()->gameObject()->Children())
      if (c->ActiveSelf()) return true;
    return false;
  }
};

TEST_F(Chaser, HoldsHisPlaceForTenStepsThenReplaysTheHerosPathTenStepsLate) {
  Modules::gameGuide = "NO";
  Page()->ResetGame();
  Frames(2);
  Tap({240, 420});
  ASSERT_TRUE(FramesUntil([] { return Modules::statusGame == StatusGame::play; }, 400));
  bruvask::QeltoEnemyManager* e = Enemy();
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->timeDelayFollow, 10);
  const Vec3 placed = e->pointNewEnemy;
  EXPECT_FLOAT_EQ(placed.x, e->pointX);
  EXPECT_FLOAT_EQ(placed.z, e->pointZNear) << "a run starts with him near";
  // He swipes right at once, so the path has something to replay.
  Hero()->MoveRight(false);
  // One physics step a frame: the hero stands where the last frame left him
  // through each step, so what a step records is his place before the frame.
  std::vector<Vec3> recorded{{}};
  for (int step = 1; step <= 40; ++step) {
    recorded.push_back(HeroPos());
    engine::Input::BeginFrame();
    host->StepFrame(0.02f);
    SCOPED_TRACE("step " + std::to_string(step));
    if (step < 10) {
      EXPECT_FLOAT_EQ(e->pointNewEnemy.x, placed.x) << "he holds the place he was put at";
      EXPECT_FLOAT_EQ(e->pointNewEnemy.y, placed.y);
    } else {
      const Vec3 then = recorded[static_cast<size_t>(step - 9)];
      EXPECT_NEAR(e->pointNewEnemy.x, then.x - e->detalPoint.x, 1e-4) << "the hero's x ten steps ago";
      EXPECT_NEAR(e->pointNewEnemy.y, then.y - e->detalPoint.y, 1e-4);
    }
  }
  EXPECT_GT(recorded.back().x - recorded[1].x, 4.0f) << "the hero did change lane";
  EXPECT_NEAR(e->gameObject()->Position().x - e->pointX, HeroPos().x, 0.1f) << "and the chaser followed him over";
}

TEST_F(Chaser, FallsBackWithOneFarSoundAndHidesOnlyOnceThere) {
  StartRun();
  bruvask::QeltoEnemyManager* e = Enemy();
  ASSERT_NE(e, nullptr);
  SoundCounter far(Modules::audioPoFar), near(Modules::audioPoNear);
  ASSERT_NE(Modules::audioPoFar, nullptr);
  ASSERT_TRUE(FramesUntil(
      [&] {
        far.Look();
        return Modules::distanceEnemy == 2;
      },
      6 * 60));
  // He goes back at the game's speed times 15 units a second, never faster.
  const float speed = Modules::speedGame * static_cast<float>(e->speedMoveNearFar);
  float z = EnemyZ(), fastest = 0;
  bool hiddenOnTheWay = false;
  ASSERT_TRUE(FramesUntil(
      [&] {
        far.Look();
        near.Look();
        if (EnemyZ() > e->pointZFar + 0.01f) hiddenOnTheWay |= !Shown();
        fastest = std::max(fastest, (z - EnemyZ()) * 60);
        z = EnemyZ();
        return EnemyZ() <= e->pointZFar;
      },
      5 * 60));
  EXPECT_LE(fastest, speed + 0.01f);
  EXPECT_GT(fastest, speed - 0.01f);
  EXPECT_FALSE(hiddenOnTheWay) << "seen falling back";
  Frames(1);
  EXPECT_FALSE(Shown()) << "hidden once far";
  for (int i = 0; i < 120; ++i) {
    Frame();
    far.Look();
    near.Look();
  }
  EXPECT_EQ(far.Starts(), 1) << "one far sound for one fall back";
  EXPECT_EQ(near.Starts(), 0);
  EXPECT_FLOAT_EQ(EnemyZ(), e->pointZFar);
}

TEST_F(Chaser, AStumbleWhileHeFallsBackTurnsHimRoundShownAllTheWay) {
  StartRun();
  bruvask::QeltoEnemyManager* e = Enemy();
  SoundCounter far(Modules::audioPoFar), near(Modules::audioPoNear);
  ASSERT_TRUE(FramesUntil(
      [&] {
        far.Look();
        return Modules::distanceEnemy == 2;
      },
      6 * 60));
  // Barrels a little way ahead: he meets them while the chaser is on his way back.
  Barrier(PlaceAhead({{"barrels", 0, 25}}));
  float deepest = EnemyZ();
  bool hidden = false;
  ASSERT_TRUE(FramesUntil(
      [&] {
        far.Look();
        near.Look();
        deepest = std::min(deepest, EnemyZ());
        hidden |= !Shown();
        return Modules::distanceEnemy == 1;
      },
      120))
      << "he never met the barrels";
  ASSERT_GT(deepest, e->pointZFar + 1) << "the chaser was still on his way back";
  EXPECT_LT(deepest, e->pointZNear - 1) << "and had gone some way";
  const float turnedAt = EnemyZ();
  ASSERT_TRUE(FramesUntil(
      [&] {
        far.Look();
        near.Look();
        deepest = std::min(deepest, EnemyZ());
        hidden |= !Shown();
        return EnemyZ() >= e->pointZNear;
      },
      4 * 60))
      << "he never came near again";
  EXPECT_LT(deepest, turnedAt + 0.5f) << "he turned round at once, not after reaching the far place";
  EXPECT_GT(deepest, e->pointZFar + 1);
  EXPECT_FALSE(hidden) << "shown all the way back and forth";
  EXPECT_EQ(far.Starts(), 1);
  EXPECT_EQ(near.Starts(), 1);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(EnemyZ(), e->pointZNear);
  EXPECT_TRUE(Shown());
}

}  // namespace
