// Shared set-up for the physics tests: a world with physics, a hero body with a
// 1-unit box on a child (as the game builds him), boxes, and behaviours that move
// things by transform and write down every report they get.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace physics_test {

using engine::Body;
using engine::Collider;
using engine::Collision;
using engine::GameObject;
using engine::Vec3;

struct Report {
  std::string kind;   // "enter", "exit", "trigger-enter", "trigger-exit"
  std::string other;  // the other object's name
  std::vector<Vec3> points;
  std::vector<Vec3> local;  // the points in the frame object's local space, taken in the report
  int64_t fixedStep = 0;
};

// Writes down every report; an optional hook runs inside the report.
class ReportLog : public engine::BehaviourT<ReportLog> {
 public:
  std::vector<Report> reports;
  std::function<void(const Report&)> hook;
  GameObject* frame = nullptr;  // whose local space the points are also written in

  void OnCollisionEnter(const Collision& c) override { Add("enter", c.gameObject->Name(), &c); }
  void OnCollisionExit(const Collision& c) override { Add("exit", c.gameObject->Name(), &c); }
  void OnTriggerEnter(Collider& c) override { Add("trigger-enter", c.gameObject()->Name(), nullptr); }
  void OnTriggerExit(Collider& c) override { Add("trigger-exit", c.gameObject()->Name(), nullptr); }

  int Count(const std::string& kind, const std::string& other = "") const {
    int n = 0;
    for (const auto& r : reports)
      if (r.kind == kind && (other.empty() || r.other == other)) ++n;
    return n;
  }
  const Report* First(const std::string& kind, const std::string& other = "") const {
    for (const auto& r : reports)
      if (r.kind == kind && (other.empty() || r.other == other)) return &r;
    return nullptr;
  }

 private:
  void Add(const char* kind, const std::string& other, const Collision* c) {
    Report r;
    r.kind = kind;
    r.other = other;
    r.fixedStep = gameObject()->GetWorld().GetTime().fixedStepCount;
    if (c)
      for (const auto& p : c->Contacts()) {
        r.points.push_back(p.point);
        if (frame) r.local.push_back(frame->InverseTransformPoint(p.point));
      }
    reports.push_back(r);
    if (hook) hook(reports.back());
  }
};

// Moves its object by transform: every frame (the route) or every fixed step (vehicles).
class Mover : public engine::BehaviourT<Mover> {
 public:
  Vec3 velocity;
  bool inFixedStep = false;
  void Update() override {
    if (!inFixedStep) gameObject()->Translate(velocity * engine::Time::deltaTime());
  }
  void FixedUpdate() override {
    if (inFixedStep) gameObject()->Translate(velocity * engine::Time::fixedDeltaTime());
  }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() { physics = world.AddSystem<engine::PhysicsWorld>(); }

  // A box whose collider has the given world size (unit collider, scaled object).
  GameObject* Box(const std::string& name, Vec3 center, Vec3 size, GameObject* parent = nullptr,
                  bool trigger = false) {
    GameObject* g = world.CreateObject(name, parent);
    g->SetLocalPosition(center);
    g->SetLocalScale(size);
    g->AddComponent<Collider>()->SetTrigger(trigger);
    return g;
  }

  // The hero: body at his feet, 1-unit box on the child "HeroCollider" centred 0.5 up.
  void MakeHero(Vec3 feet = {0, 0, 0}) {
    hero = world.CreateObject("Hero");
    hero->SetPosition(feet);
    body = hero->AddComponent<Body>();
    heroCollider = world.CreateObject("HeroCollider", hero);
    heroCollider->SetLocalPosition({0, 0.5f, 0});
    heroCollider->AddComponent<Collider>();
    log = hero->AddComponent<ReportLog>();
    log->frame = heroCollider;
  }
  // Halves the hero's box the way a roll does.
  void Roll() {
    heroCollider->SetLocalScale({1, 0.5f, 1});
    heroCollider->SetLocalPosition({0, 0.25f, 0});
  }
  // The last contact point in the hero collider's local space, as taken in the report.
  static Vec3 LastLocal(const Report* r) { return r->local.back(); }

  // A root that slides toward the hero along -z by transform every frame.
  GameObject* Route(float speed) {
    GameObject* r = world.CreateObject("Route");
    r->AddComponent<Mover>()->velocity = {0, 0, -speed};
    return r;
  }

  void Frames(int n, float fps = 60) {
    for (int i = 0; i < n; ++i) world.Step(1.0f / fps);
  }
  void Seconds(float s, float fps = 60) { Frames(static_cast<int>(s * fps + 0.5f), fps); }

  engine::World world;
  engine::PhysicsWorld* physics = nullptr;
  GameObject* hero = nullptr;
  GameObject* heroCollider = nullptr;
  Body* body = nullptr;
  ReportLog* log = nullptr;
};

}  // namespace physics_test
