// A clip player: plays one named clip at a time (replacing the current one, no
// cross-fade), with per-clip speed, time and loop or once. A once-clip that has
// ended reports not playing and holds its last frame.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/core/component.h"

namespace engine {

class AnimationSystem;

class ClipPlayer final : public ComponentT<ClipPlayer>, public NameBindings {
 public:
  bool useUnscaledTime = false;

  void AddClip(ClipPtr clip, bool loop = false, float speed = 1);
  bool HasClip(const std::string& name) const { return Find(name) != nullptr; }
  // Starts the named clip from its current time (0 unless set); false when unknown.
  bool Play(const std::string& name);
  void Stop();
  bool IsPlaying() const { return playing_ >= 0 && states_[static_cast<size_t>(playing_)].running; }
  bool IsPlaying(const std::string& name) const;
  // The clip played last (it may have ended); empty when none.
  std::string CurrentClip() const;

  void SetSpeed(const std::string& name, float speed);
  float Speed(const std::string& name) const;
  void SetTime(const std::string& name, float time);
  float Time(const std::string& name) const;
  void SetLoop(const std::string& name, bool loop);
  bool Loop(const std::string& name) const;
  float Length(const std::string& name) const;

  // Advances the playing clip (the animation system calls it each frame).
  void Advance(float dt, float unscaledDt);

  void OnEnable() override;
  void OnDisable() override;
  void CheckNames(NameChecker& check, const std::string& who) const override;

 private:
  struct State {
    ClipPtr clip;
    float speed = 1;
    float time = 0;
    bool loop = false;
    bool running = false;
  };
  State* Find(const std::string& name);
  const State* Find(const std::string& name) const;

  std::vector<State> states_;
  int playing_ = -1;
  AnimationSystem* system_ = nullptr;
};

}  // namespace engine
