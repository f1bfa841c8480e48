// Clip players and animators: once-clips hold their last frame, loops wrap, events
// fire once at their time, triggers and clip ends move the state machine, and
// unscaled animators run while the game is paused.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

// Steps a World in fixed frames and reads the height of a Body object to tell how far a clip has
// played. Slide raises Body from 0 to 10 over the clip's length, so a height of 5 means half way.
// The fixture builds a Hero with Body as its child, and tests add a ClipPlayer or Animator to it.
// EventSink sits on the same Hero and registers its methods by name, which is how clip events
// reach it.
class EventSink : public BehaviourT<EventSink> {
 public:
  int hits = 0;
  int lastArg = 0;
  static void RegisterMethods(MethodTable<EventSink>& t) {
    t.Add("Hit", &EventSink::Hit);
    t.Add("HitWith", &EventSink::HitWith);
  }
  void Hit() { ++hits; }
  void HitWith(int v) { lastArg = v; }
};

// The track names its target by path below the object that plays it, so the same clip can move a
// different Body under another parent.
std::shared_ptr<AnimationClip> Slide(const std::string& name, float length) {
  auto c = std::make_shared<AnimationClip>(name, length);
  c->Position("Body", 0, {0, 0, 0}).Position("Body", length, {0, 10, 0});
  return c;
}

class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = world.CreateObject("Hero");
    body = world.CreateObject("Body", root);
    sink = root->AddComponent<EventSink>();
  }
  // Sixty frames make one second by default. Steps of 1/60 do not add up exactly, so tests check a
  // little before or after a boundary.
  void Frames(int n, float fps = 60) {
    for (int i = 0; i < n; ++i) world.Step(1.0f / fps);
  }
  World world;
  GameObject* root = nullptr;
  GameObject* body = nullptr;
  EventSink* sink = nullptr;
};

TEST_F(AnimTest, OnceClipEndsAndHoldsItsLastFrame) {
  auto* player = root->AddComponent<ClipPlayer>();
  player->AddClip(Slide("roll", 0.5f));
  ASSERT_TRUE(player->Play("roll"));
  Frames(15);  // 0.25 s
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_NEAR(body->LocalPosition().y, 5, 0.2);
  // 45 frames make 0.75 s, well past the clip's 0.5 s.
  Frames(30);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FLOAT_EQ(body->LocalPosition().y, 10);
  EXPECT_EQ(player->CurrentClip(), "roll");
  Frames(10);
  EXPECT_FLOAT_EQ(body->LocalPosition().y, 10) << "the last frame holds";
  EXPECT_FALSE(player->Play("missing"));
}

TEST_F(AnimTest, SpeedShortensTheClipAndLoopsWrap) {
  auto* player = root->AddComponent<ClipPlayer>();
  player->AddClip(Slide("run", 1.0f), /*loop=*/true);
  player->AddClip(Slide("jump", 1.0f));
  player->SetSpeed("jump", 2);
  player->Play("jump");
  Frames(27);  // 0.45 s at speed 2 = 0.9 of the clip
  EXPECT_TRUE(player->IsPlaying());
  // 31 frames are about 0.52 s, or 1.03 of the clip at speed 2.
  Frames(4);
  EXPECT_FALSE(player->IsPlaying()) << "a clip at speed 2 ends in half its length";

  player->Play("run");
  // One full pass and a quarter of the next: time wraps to 0.25 and the height to 2.5.
  Frames(75);  // 1.25 s
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_NEAR(player->Time("run"), 0.25f, 0.02f);
  EXPECT_NEAR(body->LocalPosition().y, 2.5f, 0.2f);
}

TEST_F(AnimTest, PlayingReplacesTheCurrentClip) {
  auto* player = root->AddComponent<ClipPlayer>();
  player->AddClip(Slide("a", 1.0f), true);
  player->AddClip(Slide("b", 1.0f));
  player->Play("a");
  Frames(10);
  player->SetTime("b", 0);
  player->Play("b");
  EXPECT_FALSE(player->IsPlaying("a"));
  EXPECT_TRUE(player->IsPlaying("b"));
}

TEST_F(AnimTest, EventsFireOnceAtTheirTimeOnTheObjectsBehaviours) {
  auto clip = Slide("swing", 1.0f);
  clip->Event(0.5f, "Hit").Event(0.75f, "HitWith", 7);
  auto* player = root->AddComponent<ClipPlayer>();
  player->AddClip(clip, true);
  player->Play("swing");
  // 29 frames are 0.483 s, just short of the event at 0.5; two more reach 0.517 and fire it.
  Frames(29);
  EXPECT_EQ(sink->hits, 0);
  Frames(2);
  EXPECT_EQ(sink->hits, 1);
  // 51 frames are 0.85 s, past the second event at 0.75.
  Frames(20);
  EXPECT_EQ(sink->lastArg, 7);
  // At 1.85 s the second pass has crossed 0.5 once more, giving the second hit.
  Frames(60);  // one more loop
  EXPECT_EQ(sink->hits, 2);
}

TEST_F(AnimTest, TriggersAndClipEndsMoveTheStateMachine) {
  auto* anim = root->AddComponent<Animator>();
  auto start = Slide("start", 0.5f);
  start->Event(0.25f, "Hit");
  anim->AddState({"Menu", Slide("menu", 1.0f), 1, true});
  anim->AddState({"Start", start, 1, false});
  // A state may have no clip; the machine simply rests in it.
  anim->AddState({"Run", nullptr, 1, true});
  anim->AddTransition({"Menu", "TriPlay", "Start"});
  // An empty trigger means the transition is taken when the state's clip ends.
  anim->AddTransition({"Start", "", "Run"});
  // An empty source state matches whichever state is current, here Run.
  anim->AddTransition({"", "TriReset", "Menu"});
  Frames(5);
  EXPECT_EQ(anim->CurrentStateName(), "Menu");
  anim->SetTrigger("TriPlay");
  Frames(1);
  EXPECT_EQ(anim->CurrentStateName(), "Start");
  EXPECT_FALSE(anim->IsTriggerSet("TriPlay")) << "a transition consumes its trigger";
  // About 0.67 s, enough for the event at 0.25 and the clip's end at 0.5.
  Frames(40);
  EXPECT_EQ(sink->hits, 1);
  EXPECT_EQ(anim->CurrentStateName(), "Run") << "the start clip's end leads on";
  anim->SetTrigger("TriPlay");  // no transition from Run: stays set
  Frames(2);
  EXPECT_TRUE(anim->IsTriggerSet("TriPlay"));
  anim->SetTrigger("TriReset");
  Frames(1);
  EXPECT_EQ(anim->CurrentStateName(), "Menu");
  // TriPlay is still set from the Run state, and Menu has a transition waiting for it.
  anim->ResetTrigger("TriPlay");
  EXPECT_FALSE(anim->IsTriggerSet("TriPlay"));
}

TEST_F(AnimTest, UnscaledAnimatorsRunWhileTheGameIsPaused) {
  auto* scaled = root->AddComponent<Animator>();
  scaled->AddState({"Open", Slide("open", 0.5f), 1, false});
  // A second hierarchy with its own Body, so the two animators play equal clips without moving the
  // same object.
  GameObject* popup = world.CreateObject("Popup");
  GameObject* panel = world.CreateObject("Body", popup);
  auto* unscaled = popup->AddComponent<Animator>();
  unscaled->useUnscaledTime = true;
  unscaled->AddState({"Open", Slide("open", 0.5f), 1, false});
  // Scaled time now stands still, while the 60 frames below still give unscaled time a full
  // second.
  world.GetTime().timeScale = 0;
  Frames(60);
  EXPECT_FLOAT_EQ(panel->LocalPosition().y, 10);
  EXPECT_FLOAT_EQ(body->LocalPosition().y, 0);
}

TEST_F(AnimTest, ActiveTracksSwitchChildrenAndDisabledPlayersStop) {
  auto clip = std::make_shared<AnimationClip>("blink", 1.0f);
  clip->Active("Body", 0, true).Active("Body", 0.5f, false);
  auto* player = root->AddComponent<ClipPlayer>();
  player->AddClip(clip);
  player->Play("blink");
  // 20 frames are 0.33 s, before the switch at 0.5; 15 more reach 0.58.
  Frames(20);
  EXPECT_TRUE(body->ActiveSelf());
  Frames(15);
  EXPECT_FALSE(body->ActiveSelf());
  player->SetTime("blink", 0);
  player->Play("blink");
  player->SetEnabled(false);
  // Read after disabling, so the later comparison can be exact.
  float t = player->Time("blink");
  Frames(30);
  EXPECT_EQ(player->Time("blink"), t);
}

}  // namespace
