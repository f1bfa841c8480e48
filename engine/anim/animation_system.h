// Drives every enabled clip player and animator once per frame, after the frame's
// timed calls, as the engine's frame order has it. Add with world.AddSystem<AnimationSystem>().
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world_system.h"

namespace engine {

class ClipPlayer;
class Animator;

class AnimationSystem final : public WorldSystem {
 public:
  AnimationSystem();
  static AnimationSystem* Of(World& world);
  void FrameStep(World& world, float dt, float unscaledDt) override;

  void Add(ClipPlayer* p);
  void Remove(ClipPlayer* p);
  void Add(Animator* a);
  void Remove(Animator* a);
  size_t Count() const;

 private:
  // Room for every player and animator a big scene shows at once, so a pooled piece
  // enabled for the first time in play allocates nothing.
  static constexpr size_t kRoom = 512;
  std::vector<Ref<ClipPlayer>> players_;
  std::vector<Ref<Animator>> animators_;
  bool stepping_ = false;
};

}  // namespace engine
