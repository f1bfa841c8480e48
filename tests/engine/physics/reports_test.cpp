// Who hears contact and trigger reports, when, and what handlers may do inside them.
#include <cstring>

#include "engine/core/layers.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

// Checks which behaviours hear contact and trigger reports, what those reports contain, and how
// contacts end when objects are hidden, destroyed, moved or changed from inside a handler. Most
// tests start from HeroOnFloor, which puts a ReportLog on both the floor and the hero, then step
// frames and count reports on each side. The last part replays a fixed course in two fresh worlds
// and compares the traces exactly.
class ReportsTest : public PhysicsFixture {
 protected:
  // The hero standing on a floor that carries a listening behaviour.
  void HeroOnFloor() {
    // Each call builds new objects and overwrites the fixture's pointers, so hooks and extra
    // behaviours must be added after it.
    floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    floorLog = floor->AddComponent<ReportLog>();
    MakeHero();
  }
  // Null until HeroOnFloor runs, and no longer usable once a test has destroyed the floor.
  GameObject* floor = nullptr;
  ReportLog* floorLog = nullptr;
};

TEST_F(ReportsTest, BothSidesHearOneEnterPerPairAndTheOtherSideIsNamed) {
  HeroOnFloor();
  auto* childLog = heroCollider->AddComponent<ReportLog>();
  Frames(30);
  EXPECT_EQ(log->Count("enter", "Floor"), 1) << "the body's object";
  EXPECT_EQ(childLog->Count("enter", "Floor"), 1) << "the collider's own object";
  // The floor is told the name of the collider's child object, not that of the hero object which
  // holds the body.
  EXPECT_EQ(floorLog->Count("enter", "HeroCollider"), 1) << "the other collider's object";
  // After 30 frames the log still has a single entry, so a resting contact does not report again.
  EXPECT_EQ(log->reports.size(), 1u);
}

TEST_F(ReportsTest, TheOtherSideSeesThePointsWithTheNormalTurned) {
  HeroOnFloor();
  const Collision* seen[2] = {};
  Collision copies[2];
  struct Grab : engine::BehaviourT<Grab> {
    Collision* into = nullptr;
    // The report is copied because the test reads it after the frames have run. The pointer into
    // must be set before the first step, since it is dereferenced without a check.
    void OnCollisionEnter(const Collision& c) override { *into = c; }
  };
  hero->AddComponent<Grab>()->into = &copies[0];
  floor->AddComponent<Grab>()->into = &copies[1];
  Frames(5);
  seen[0] = &copies[0];
  seen[1] = &copies[1];
  // The last of the five points has index 4, the one that the side rules read.
  ASSERT_EQ(seen[0]->ContactCount(), 5);
  ASSERT_EQ(seen[1]->ContactCount(), 5);
  EXPECT_EQ(seen[0]->GetContact(4).normal, (Vec3{0, 1, 0})) << "from the floor toward the hero";
  EXPECT_EQ(seen[1]->GetContact(4).normal, (Vec3{0, -1, 0}));
  EXPECT_EQ(seen[0]->GetContact(4).point, seen[1]->GetContact(4).point);
  EXPECT_EQ(seen[0]->gameObject, floor);
  EXPECT_EQ(seen[1]->gameObject, heroCollider);
  EXPECT_EQ(seen[1]->body, body);
  EXPECT_EQ(seen[0]->thisCollider, heroCollider->GetComponent<Collider>());
}

TEST_F(ReportsTest, InactiveObjectsAndDisabledBehavioursHearNothing) {
  HeroOnFloor();
  GameObject* ghost = Box("Ghost", {3, 0.5f, 0}, {1, 1, 1});
  ghost->SetActive(false);
  floorLog->SetEnabled(false);
  // In 0.5 s he travels 10 units, past the ghost at 2.5 to 3.5 and off the floor's edge at 5. The
  // floor contact therefore both begins and ends while floorLog is disabled.
  hero->AddComponent<Mover>()->velocity = {20, 0, 0};  // walks through where the ghost stands
  Seconds(0.5f);
  EXPECT_EQ(floorLog->reports.size(), 0u);
  EXPECT_EQ(log->Count("enter", "Ghost"), 0);
}

TEST_F(ReportsTest, DisablingACollidedObjectEndsTheContactForTheOtherSide) {
  HeroOnFloor();
  Frames(5);
  floor->SetActive(false);
  Frames(5);
  // Hiding an object is reported to the side that is still active, unlike destroying one, which
  // gives no exit.
  EXPECT_EQ(log->Count("exit", "Floor"), 1);
  EXPECT_EQ(floorLog->Count("exit"), 0) << "the hidden floor hears nothing";
  floor->SetActive(true);
  Frames(5);
  EXPECT_EQ(log->Count("enter", "Floor"), 2) << "touching again once shown";
}

TEST_F(ReportsTest, ADestroyedColliderLeavesQuietly) {
  HeroOnFloor();
  Frames(5);
  world.Destroy(floor);
  Frames(5);
  EXPECT_EQ(log->Count("exit", "Floor"), 0);
  // The missing exit must not come from a pair that is still held, so the count confirms that it
  // has been dropped.
  EXPECT_EQ(physics->TouchingPairCount(), 0u);
}

TEST_F(ReportsTest, HandlersMayDestroyOrHideAnythingInsideAReport) {
  struct Case {
    const char* name;
    bool heroSilenced;  // the hero's later behaviours and the floor hear nothing more
    std::function<void()> act;
  };
  // The actions capture this and read hero, floor and heroCollider when they run. HeroOnFloor
  // replaces those for each case, so capturing the pointers themselves here would leave them
  // stale.
  const Case cases[] = {
      {"hide the hero", true, [this] { hero->SetActive(false); }},
      {"destroy the hero", true, [this] { world.Destroy(hero); }},
      {"destroy the floor", false, [this] { world.Destroy(floor); }},
      {"destroy the hero's box", false, [this] { world.Destroy(heroCollider); }},
      {"disable the floor's box", false, [this] { floor->GetComponent<Collider>()->SetEnabled(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Loops over a copy of the root list, so that destroying objects cannot disturb the iteration.
    for (GameObject* r : std::vector<GameObject*>(world.Roots())) world.Destroy(r);
    HeroOnFloor();
    // Counted outside the behaviours: a destroyed hero takes his logs with him.
    int first = 0, second = 0, floorHeard = 0;
    // The hooks refer to counters local to this pass. The objects holding them are destroyed at
    // the top of the next pass, before the world steps again.
    log->hook = [&](const Report& r) {
      if (r.kind == "enter") ++first;
      c.act();
    };
    // This log is added after the fixture's own, so it stands for a behaviour whose turn comes
    // after the handler that hides or destroys the hero.
    hero->AddComponent<ReportLog>()->hook = [&](const Report& r) { second += r.kind == "enter"; };
    floorLog->hook = [&](const Report& r) { floorHeard += r.kind == "enter"; };
    Frames(10);
    EXPECT_EQ(first, 1);
    if (c.heroSilenced) {
      EXPECT_EQ(second, 0) << "the rest of a hidden or destroyed object hears nothing";
    }
    if (std::string(c.name) == "destroy the hero" || std::string(c.name) == "destroy the hero's box") {
      EXPECT_EQ(floorHeard, 0) << "a collider destroyed in a report is gone for the other side too";
    }
  }
}

TEST_F(ReportsTest, SwitchingToATriggerWhileTouchingEndsTheContactAndEntersTheTrigger) {
  HeroOnFloor();
  // A trigger does not hold the hero up, so with gravity on he would start to fall as soon as the
  // floor switches.
  body->SetUseGravity(false);
  Frames(5);
  floor->GetComponent<Collider>()->SetTrigger(true);
  Frames(2);
  EXPECT_EQ(log->Count("exit", "Floor"), 1);
  EXPECT_EQ(log->Count("trigger-enter", "Floor"), 1);
}

TEST_F(ReportsTest, IgnoredLayerPairsPassThroughEachOther) {
  const int hero_layer = engine::Layers::Define("ZVB-Hero");
  const int night = engine::Layers::Define("ZVB-Night");
  physics->IgnoreLayerCollision(hero_layer, night);
  // Asked with the layers swapped, to show that the rule holds for the pair and not for one order
  // only.
  EXPECT_TRUE(physics->GetIgnoreLayerCollision(night, hero_layer));
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10})->SetLayer(night);
  MakeHero({0, 1, 0});
  heroCollider->SetLayer(hero_layer);
  Seconds(1);
  // The floor spans -1 to 0, so below -1 his feet have passed right through it and not merely sunk
  // in.
  EXPECT_LT(hero->Position().y, -1.0f);
  EXPECT_EQ(log->reports.size(), 0u);
}

TEST_F(ReportsTest, APlacedObjectIsNotSweptAlongTheWayItJumped) {
  MakeHero();
  body->SetUseGravity(false);
  GameObject* segment = world.CreateObject("Segment");
  segment->SetPosition({0, 0, -60});
  Box("Block", {0, 0.5f, 0}, {3, 2, 1}, segment);
  Frames(3);
  // The streamer recycles the segment from behind the hero to far ahead.
  segment->SetPosition({0, 0, 150});
  Frames(3);
  EXPECT_EQ(log->reports.size(), 0u);
  // A short placement across the hero, announced.
  segment->SetPosition({0, 0, -5});
  // This frame lets physics take in the block at -5, so the next placement really starts on the
  // near side of the hero.
  Frames(1);
  segment->SetPosition({0, 0, 5});
  // The segment itself has no collider; announcing it has to cover the block beneath it.
  physics->Teleported(*segment);
  Frames(3);
  EXPECT_EQ(log->reports.size(), 0u);
  EXPECT_EQ(hero->Position(), Vec3{});
}

// ------------------------------------------------------------------ determinism

struct Trace {
  // Five values per frame: position x, y, z and velocity x, y. The 180 frames give 900 numbers.
  std::vector<float> numbers;
  std::vector<std::string> reports;
};

// Plays a fixed scene in a world of its own and returns what happened. Everything is built inside,
// so two calls share no objects and differ only if the simulation itself does.
Trace RunCourse() {
  engine::World w;
  w.AddSystem<engine::PhysicsWorld>();
  GameObject* route = w.CreateObject("Route");
  route->AddComponent<Mover>()->velocity = {0, 0, -63.7f};
  auto box = [&](const std::string& name, Vec3 c, Vec3 s, bool trigger) {
    GameObject* g = w.CreateObject(name, route);
    g->SetLocalPosition(c);
    g->SetLocalScale(s);
    g->AddComponent<Collider>()->SetTrigger(trigger);
  };
  for (int k = 0; k < 30; ++k) {
    // Pieces 7 long are centred 7 apart, so the floor has flush seams the whole way. Coins
    // alternate between three lanes, and the steps at k = 3, 7, 11 and so on stand 0.8 high in his
    // path.
    box("Floor" + std::to_string(k), {0, -0.5f, 7.0f * k}, {15, 1, 7}, false);
    box("Coin" + std::to_string(k), {(k % 3 - 1) * 1.3f, 0.7f, 7.0f * k + 3}, {0.6f, 0.6f, 0.2f}, true);
    if (k % 4 == 3) box("Step" + std::to_string(k), {0, 0.4f, 7.0f * k + 1}, {15, 0.8f, 2}, false);
  }
  GameObject* h = w.CreateObject("Hero");
  h->SetPosition({0, 1.3f, 0});
  auto* b = h->AddComponent<Body>();
  GameObject* hb = w.CreateObject("HeroCollider", h);
  hb->SetLocalPosition({0, 0.5f, 0});
  hb->AddComponent<Collider>();
  auto* rec = h->AddComponent<ReportLog>();
  Trace t;
  for (int f = 0; f < 180; ++f) {
    // Fires at frames 45 and 135, throwing the hero upward and slightly sideways so that the
    // course includes fresh landings.
    if (f % 90 == 45) b->AddForce({0.7f, 5.0f, 0}, engine::ForceMode::VelocityChange);
    // Every fifth frame is twice as long, so the number of fixed steps per frame varies in the
    // same way in both runs.
    w.Step(f % 5 == 0 ? 1.0f / 30 : 1.0f / 60);
    const Vec3 p = h->Position();
    t.numbers.insert(t.numbers.end(), {p.x, p.y, p.z, b->Velocity().x, b->Velocity().y});
  }
  for (const auto& r : rec->reports) {
    std::string line = r.kind + ":" + r.other + ":" + std::to_string(r.fixedStep);
    for (const Vec3& p : r.points) {
      char buf[64];
      // The %a format writes a float exactly in hexadecimal, so comparing the strings compares the
      // full values; rounded decimals could hide a difference in the last bits.
      std::snprintf(buf, sizeof buf, ":%a,%a,%a", p.x, p.y, p.z);
      line += buf;
    }
    t.reports.push_back(line);
  }
  return t;
}

TEST(PhysicsDeterminism, TheSameCourseGivesTheSameResultsBitForBit) {
  const Trace a = RunCourse();
  const Trace b = RunCourse();
  // The sizes must match first, because memcmp below takes its length from the first trace alone.
  ASSERT_EQ(a.numbers.size(), b.numbers.size());
  // Comparing bytes is stricter than ==, which would accept 0.0 and -0.0 as equal.
  EXPECT_EQ(std::memcmp(a.numbers.data(), b.numbers.data(), a.numbers.size() * sizeof(float)), 0);
  EXPECT_EQ(a.reports, b.reports);
  EXPECT_GT(a.reports.size(), 10u) << "the course must actually touch things";
}

}  // namespace
}  // namespace physics_test
