// Engine subsystems (physics, animation, audio, particles) plug into the frame here.
#pragma once

namespace engine {

class World;
class GameObject;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Inside each fixed step, after the fixed callbacks (physics and its reports).
  virtual void FixedStep(World&, float /*dt*/) {}
  // After the frame callbacks and due timed calls (animation and its events).
  virtual void FrameStep(World&, float /*dt*/, float /*unscaledDt*/) {}
  // After the after-frame callbacks (audio, particles).
  virtual void LateFrameStep(World&, float /*dt*/, float /*unscaledDt*/) {}
  // Before the old scene's objects are destroyed on a scene change.
  virtual void SceneUnloading(World&) {}
};

}  // namespace engine
