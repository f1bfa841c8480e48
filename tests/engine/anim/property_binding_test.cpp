// Float channels reach components that take animated values (UI colour and alpha),
// on the named child, while the pop-up's animator runs on unscaled time.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/world.h"

namespace {

using engine::AnimationClip;
using engine::GameObject;

// Stands in for a UI image: takes "alpha" and colour channels.
class Tinted : public engine::ComponentT<Tinted>, public engine::AnimatedPropertyReceiver {
 public:
  std::map<std::string, float> values;
  void SetAnimatedFloat(const std::string& channel, float value) override { values[channel] = value; }
};

TEST(PropertyBinding, FloatChannelsReachTheNamedChildsReceivers) {
  engine::World world;
  GameObject* popup = world.CreateObject("Popup");
  GameObject* panel = world.CreateObject("Panel", world.CreateObject("Frame", popup));
  auto* tint = panel->AddComponent<Tinted>();
  auto fade = std::make_shared<AnimationClip>("fade", 1.0f);
  fade->Float("Frame/Panel", "alpha", 0, 0).Float("Frame/Panel", "alpha", 1, 1);
  fade->Float("Frame/Panel", "color.r", 0, 1).Float("Frame/Panel", "color.r", 1, 0.5f);
  fade->Scale("Frame", 0, {0, 0, 0}).Scale("Frame", 1, {1, 1, 1});
  auto* anim = popup->AddComponent<engine::Animator>();
  anim->useUnscaledTime = true;
  anim->AddState({"Open", fade, 1, false});
  world.GetTime().timeScale = 0;  // the game is paused behind the pop-up
  for (int i = 0; i < 25; ++i) world.Step(0.02f);
  EXPECT_NEAR(tint->values["alpha"], 0.5f, 0.03f);
  EXPECT_NEAR(tint->values["color.r"], 0.75f, 0.02f);
  EXPECT_NEAR(popup->FindChild("Frame")->LocalScale().x, 0.5f, 0.03f);
  for (int i = 0; i < 30; ++i) world.Step(0.02f);
  EXPECT_FLOAT_EQ(tint->values["alpha"], 1.0f) << "held at the end";
}

}  // namespace
