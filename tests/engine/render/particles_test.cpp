// Particle emitters: rates, bursts, cycles, stop and restart, children, motion and
// looks over life, simulation space, limits, paused time and repeatability.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/render/particles.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleEmitter;
using engine::ParticleSettings;
using engine::ParticleShape;
using engine::ParticleSpace;
using engine::Vec3;

// Tests describe an effect with Steady, place it with Emitter and move time on with Frames.
// Emitter copies the settings, so changing them afterwards affects only emitters made later.
class ParticlesTest : public ::testing::Test {
 protected:
  // 50 frames a second, so a frame is exactly one fixed step and counts are whole.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(0.02f);
  }
  ParticleEmitter* Emitter(const ParticleSettings& s, GameObject* parent = nullptr, const char* name = "Fx") {
    // Set up hidden, so a play on awake sees these settings.
    GameObject* g = world.CreateObject(name, parent);
    g->SetActive(false);
    auto* e = g->AddComponent<ParticleEmitter>();
    e->settings = s;
    g->SetActive(true);
    return e;
  }
  // Equal lifetimes make deaths predictable, and the high limit stays out of the way unless a test
  // lowers it. Play on awake is off, so tests start the emitter themselves.
  static ParticleSettings Steady(float rate, float life, float duration, bool looping) {
    ParticleSettings s;
    s.rate = rate;
    s.lifetimeMin = s.lifetimeMax = life;
    s.duration = duration;
    s.looping = looping;
    s.playOnAwake = false;
    s.maxParticles = 1000;
    return s;
  }
  engine::World world;
};

TEST_F(ParticlesTest, ARateEmitsThatManyASecondUntilTheCycleEndsThenTheSystemEnds) {
  auto* e = Emitter(Steady(20, 0.5f, 1.0f, false));
  EXPECT_FALSE(e->IsPlaying());
  e->Play();
  EXPECT_TRUE(e->IsPlaying());
  Frames(10);  // 0.2 s
  // 20 a second for 0.2 s is 4.
  EXPECT_EQ(e->ParticleCount(), 4u);
  Frames(40);  // 1.0 s: emitted 20, the first 10 already dead
  EXPECT_FALSE(e->IsEmitting());
  EXPECT_TRUE(e->IsPlaying()) << "still playing while its particles live";
  EXPECT_EQ(e->ParticleCount(), 10u);
  // The last particles are born around 1.0 s and live 0.5 s. These frames reach 1.52 s, just past
  // the last death, and only then does playing end.
  Frames(26);
  EXPECT_EQ(e->ParticleCount(), 0u);
  EXPECT_FALSE(e->IsPlaying());
  EXPECT_FALSE(e->IsAlive());
}

TEST_F(ParticlesTest, BurstsFireOncePerCycleAndLoopingKeepsPlaying) {
  ParticleSettings s = Steady(0, 10, 0.5f, true);
  // Each burst is a time within the cycle and a count.
  s.bursts = {{0, 3}, {0.25f, 2}};
  auto* e = Emitter(s);
  e->Play();
  Frames(1);
  EXPECT_EQ(e->ParticleCount(), 3u);
  Frames(12);  // 0.26 s
  EXPECT_EQ(e->ParticleCount(), 5u);
  Frames(100);  // 2.26 s: four full cycles and a bit
  // Four cycles of 0.5 s give 4 * 5. The fifth is 0.26 s in, past both of its bursts, and adds 5
  // more. A life of 10 s means none has died.
  EXPECT_EQ(e->ParticleCount(), 5u * 4 + 5);
  EXPECT_TRUE(e->IsPlaying());
  EXPECT_TRUE(e->IsEmitting());
}

TEST_F(ParticlesTest, AStartDelayHoldsEmissionBack) {
  ParticleSettings s = Steady(0, 10, 1, false);
  s.startDelay = 0.3f;
  s.bursts = {{0, 4}};
  auto* e = Emitter(s);
  e->Play();
  Frames(14);
  // 14 frames are 0.28 s, still inside the delay, yet the emitter already counts as playing. Two
  // more frames reach 0.32 s, and the burst timed at 0 fires, so burst times count from the end of
  // the delay.
  EXPECT_EQ(e->ParticleCount(), 0u);
  EXPECT_TRUE(e->IsPlaying());
  Frames(2);
  EXPECT_EQ(e->ParticleCount(), 4u);
}

TEST_F(ParticlesTest, StopLetsParticlesLiveOutClearRemovesThemRestartBeginsAgain) {
  auto* e = Emitter(Steady(50, 1, 5, true));
  e->Play();
  Frames(10);
  const size_t alive = e->ParticleCount();
  EXPECT_EQ(alive, 10u);
  e->Stop();
  // After Stop playing ends at once, even with particles alive, unlike a cycle that runs out by
  // itself. IsAlive is what still reports them.
  EXPECT_FALSE(e->IsPlaying());
  // The oldest particle reaches about 0.4 s of its 1 s life, so none may die in this stretch.
  Frames(10);
  EXPECT_EQ(e->ParticleCount(), alive) << "no new ones, the old ones live on";
  EXPECT_TRUE(e->IsAlive());
  e->Restart();
  EXPECT_EQ(e->ParticleCount(), 0u);
  EXPECT_TRUE(e->IsPlaying());
  EXPECT_EQ(e->Time(), 0.0f);
  Frames(2);
  EXPECT_EQ(e->ParticleCount(), 2u);
  // The first argument takes in the children, the second removes live particles instead of letting
  // them live out.
  e->Stop(true, /*clear=*/true);
  EXPECT_EQ(e->ParticleCount(), 0u);
}

TEST_F(ParticlesTest, PlayingWithChildrenStartsTheWholeEffect) {
  auto* root = Emitter(Steady(10, 1, 1, true), nullptr, "Effect");
  auto* left = Emitter(Steady(10, 1, 1, true), root->gameObject(), "Left");
  auto* deep = Emitter(Steady(10, 1, 1, true), left->gameObject(), "Spark");
  root->Play(false);
  EXPECT_TRUE(root->IsPlaying());
  EXPECT_FALSE(left->IsPlaying());
  // The root is already playing, but the call must still reach its child and grandchild.
  root->Play();
  EXPECT_TRUE(left->IsPlaying());
  EXPECT_TRUE(deep->IsPlaying());
  root->Stop(false);
  EXPECT_FALSE(root->IsPlaying());
  EXPECT_TRUE(deep->IsPlaying());
  root->Stop();
  EXPECT_FALSE(deep->IsPlaying());
}

TEST_F(ParticlesTest, SizeColourAndMotionFollowTheParticlesLife) {
  ParticleSettings s = Steady(0, 1, 1, false);
  s.shape = ParticleShape::Cone;
  s.coneAngle = 0;  // straight up
  s.speedMin = s.speedMax = 2;
  s.sizeMin = s.sizeMax = 0.5f;
  s.sizeAtBirth = 1;
  s.sizeAtDeath = 3;
  s.colorA = s.colorB = Color(1, 0.5f, 0, 1);
  s.tintAtBirth = Color::White();
  s.tintAtDeath = Color(1, 1, 1, 0);
  auto* e = Emitter(s);
  e->gameObject()->SetPosition({5, 0, 0});
  e->Play();
  // The rate is 0 and there are no bursts, so this is the only particle and index 0 is safe to
  // follow.
  e->Emit(1);
  Frames(25);  // half its life
  ASSERT_EQ(e->ParticleCount(), 1u);
  // Halfway from 1 to 3 the size factor is 2, multiplied by the starting size of 0.5.
  EXPECT_NEAR(e->Sizes()[0], 0.5f * 2, 1e-4f);
  // The tint multiplies the base colour: alpha is 1 * 0.5 halfway through the fade, while green
  // stays 0.5 * 1.
  EXPECT_NEAR(e->Colors()[0].a, 0.5f, 1e-4f);
  EXPECT_NEAR(e->Colors()[0].g, 0.5f, 1e-4f);
  EXPECT_NEAR(e->Positions()[0].y, 1.0f, 1e-3f) << "2 units a second for half a second";
  EXPECT_NEAR(e->WorldPosition(0).x, 5, 1e-4f);
}

TEST_F(ParticlesTest, GravityPullsParticlesDown) {
  ParticleSettings s = Steady(0, 5, 1, false);
  s.speedMin = s.speedMax = 0;
  s.gravityModifier = 1;
  auto* e = Emitter(s);
  e->Play();
  e->Emit(1);
  Frames(50);
  // One second of fall, velocity first then position each frame.
  EXPECT_NEAR(e->Positions()[0].y, -9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
}

TEST_F(ParticlesTest, WorldParticlesStayBehindLocalOnesRideAlong) {
  for (ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
    SCOPED_TRACE(space == ParticleSpace::World ? "world" : "local");
    ParticleSettings s = Steady(0, 5, 1, false);
    s.speedMin = s.speedMax = 0;
    s.space = space;
    auto* e = Emitter(s);
    e->gameObject()->SetPosition({0, 0, 10});
    e->Play();
    e->Emit(1);
    e->gameObject()->SetPosition({0, 0, -20});  // the route carries the emitter away
    Frames(1);
    // The particle has no speed of its own, so any change of place comes from the emitter: 10 is
    // the birthplace, -20 is where the emitter went.
    EXPECT_NEAR(e->WorldPosition(0).z, space == ParticleSpace::World ? 10 : -20, 1e-4f);
  }
}

TEST_F(ParticlesTest, NoMoreThanTheMaximumLive) {
  ParticleSettings s = Steady(1000, 10, 1, true);
  s.maxParticles = 30;
  auto* e = Emitter(s);
  e->Play();
  // 1000 a second is 20 a frame, so the limit of 30 is reached in the second frame. With a life of
  // 10 s, no particle dies to make room.
  Frames(20);
  EXPECT_EQ(e->ParticleCount(), 30u);
}

TEST_F(ParticlesTest, UnscaledEffectsRunWhileThePauseHoldsTheRest) {
  ParticleSettings s = Steady(50, 10, 10, false);
  auto* scaled = Emitter(s);
  // The first emitter already holds its own copy, so only the second ignores the time scale.
  s.useUnscaledTime = true;
  auto* unscaled = Emitter(s);
  scaled->Play();
  unscaled->Play();
  world.GetTime().timeScale = 0;
  Frames(10);
  EXPECT_EQ(scaled->ParticleCount(), 0u);
  // 50 a second over 10 frames of 0.02 s is 10, counted in real frame time although scaled time
  // stands still.
  EXPECT_EQ(unscaled->ParticleCount(), 10u);
}

TEST_F(ParticlesTest, HidingEndsTheEffectAndShowingPlaysItOnAwakeAgain) {
  ParticleSettings s = Steady(50, 10, 10, false);
  s.playOnAwake = true;
  auto* e = Emitter(s);
  EXPECT_TRUE(e->IsPlaying());
  Frames(5);
  e->gameObject()->SetActive(false);
  EXPECT_EQ(e->ParticleCount(), 0u);
  EXPECT_FALSE(e->IsPlaying());
  e->Play();
  EXPECT_FALSE(e->IsPlaying()) << "a hidden emitter does not start";
  e->gameObject()->SetActive(true);
  // Play on awake starts it again. The Play made while hidden was refused, not kept for later.
  EXPECT_TRUE(e->IsPlaying());
}

TEST_F(ParticlesTest, TheSameSeedGivesTheSameParticles) {
  ParticleSettings s = Steady(40, 2, 1, true);
  s.shape = ParticleShape::Sphere;
  s.radius = 1;
  s.speedMin = 1;
  s.speedMax = 3;
  s.seed = 99;
  auto* a = Emitter(s);
  auto* b = Emitter(s);
  // Changed after a and b took their copies, so only c has the other seed.
  s.seed = 100;
  auto* c = Emitter(s);
  for (auto* e : {a, b, c}) e->Play();
  Frames(30);
  // The loop below indexes both emitters by the count of one, so unequal counts must end the test
  // here.
  ASSERT_EQ(a->ParticleCount(), b->ParticleCount());
  for (size_t i = 0; i < a->ParticleCount(); ++i) EXPECT_EQ(a->Positions()[i], b->Positions()[i]);
  EXPECT_NE(a->Positions()[0], c->Positions()[0]);
  for (size_t i = 0; i < a->ParticleCount(); ++i) {
    // Birth is at radius 1 around the origin and the speed is at least 1 outward, so the distance
    // cannot fall below 1 except by rounding.
    const float d = a->Positions()[i].Length();
    EXPECT_GE(d, 1.0f - 1e-4f) << "born on the sphere and moving outward";
  }
}

TEST_F(ParticlesTest, ACopyTakesTheSettingsButNoParticles) {
  engine::GameObject* tmpl = world.CreateTemplate("Spark");
  auto* e = tmpl->AddComponent<ParticleEmitter>();
  e->settings = Steady(10, 1, 1, true);
  e->settings.playOnAwake = true;
  GameObject* copy = world.Instantiate(*tmpl);
  auto* ce = copy->GetComponent<ParticleEmitter>();
  EXPECT_FALSE(e->IsPlaying()) << "templates never play";
  EXPECT_TRUE(ce->IsPlaying());
  EXPECT_EQ(ce->settings.rate, 10);
  Frames(10);
  EXPECT_EQ(e->ParticleCount(), 0u);
  // 10 a second for 0.2 s is 2. The template stays at none through the same frames.
  EXPECT_EQ(ce->ParticleCount(), 2u);
}

}  // namespace
