// The animation system's frame: players and animators that events switch off or
// add mid-frame must not make the others miss their step.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/world.h"
#include "tests/support/allocation_counter.h"

namespace {

using engine::AnimationClip;
using engine::ClipPlayer;
using engine::GameObject;

// Switches its own object off from an animation event.
class HideSelf : public engine::BehaviourT<HideSelf> {
 public:
  static void RegisterMethods(engine::MethodTable<HideSelf>& t) { t.Add("Hide", &HideSelf::Hide); }
  void Hide() { gameObject()->SetActive(false); }
};

std::shared_ptr<AnimationClip> Clip(const char* name) {
  auto c = std::make_shared<AnimationClip>(name, 10.0f);
  c->Position("", 0, {0, 0, 0}).Position("", 10, {0, 10, 0});
  return c;
}

TEST(AnimationSystem, APlayerSwitchedOffByAnEventDoesNotCostTheNextOneItsFrame) {
  engine::World world;
  GameObject* first = world.CreateObject("Closing");
  first->AddComponent<HideSelf>();
  auto closing = Clip("close");
  closing->Event(0.01f, "Hide");
  auto* p1 = first->AddComponent<ClipPlayer>();
  p1->AddClip(closing);
  GameObject* second = world.CreateObject("Other");
  auto* p2 = second->AddComponent<ClipPlayer>();
  p2->AddClip(Clip("run"));
  p1->Play("close");
  p2->Play("run");
  world.Step(0.02f);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_FLOAT_EQ(p2->Time("run"), 0.02f);
  world.Step(0.02f);
  EXPECT_NEAR(p2->Time("run"), 0.04f, 1e-6f);
  EXPECT_EQ(engine::AnimationSystem::Of(world)->Count(), 1u);
}

// A state machine's step allocates nothing, whatever its states are called: a state
// with a name too long to be stored in place (a held or looping state of a cover or a
// banner) is stepped in every frame of play.
TEST(AnimationSystem, AStateMachineStepAllocatesNothingWhateverItsStatesAreCalled) {
  engine::World world;
  GameObject* g = world.CreateObject("Cover");
  auto* anim = g->AddComponent<engine::Animator>();
  auto held = Clip("held");
  anim->AddState({"AStateNameLongerThanAnyShortString", held, 1, true});
  anim->AddState({"AnotherStateWithALongName", Clip("end"), 1, false});
  anim->AddTransition({"", "Go", "AnotherStateWithALongName"});
  world.Step(0.02f);
  for (const char* state : {"held, looping", "ended, held on its last frame"}) {
    SCOPED_TRACE(state);
    world.Step(0.02f);
    const long before = testing_support::Allocations();
    for (int i = 0; i < 600; ++i) world.Step(0.02f);
    EXPECT_EQ(testing_support::Allocations() - before, 0);
    anim->SetTrigger("Go");
    world.Step(0.02f);
  }
}

}  // namespace
