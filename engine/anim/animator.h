// A state machine of clips: states, transitions on triggers or at the end of a
// state's clip, an entry state, the current state's name, events calling named
// methods, scaled or unscaled time (pop-ups animate while the game is paused).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/core/component.h"

namespace engine {

class AnimationSystem;

class Animator final : public ComponentT<Animator>, public NameBindings, public TriggerTaker {
 public:
  struct State {
    std::string name;
    ClipPtr clip;  // may be null: an empty state
    float speed = 1;
    bool loop = false;
  };
  struct Transition {
    std::string from;     // empty: from any state
    std::string trigger;  // empty: when the from-state's clip has ended
    std::string to;
  };

  bool useUnscaledTime = false;

  void AddState(State s);
  void AddTransition(Transition t);
  // The first state added is the entry state unless set.
  void SetEntryState(const std::string& name) { entry_ = name; }

  // Triggers stay set until a transition consumes them or they are reset.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;

  const std::string& CurrentStateName() const;
  float StateTime() const { return time_; }
  // Jumps to a state at once (content and tests).
  void Play(const std::string& state);

  // Advances the machine (the animation system calls it each frame).
  void Advance(float dt, float unscaledDt);

  void OnEnable() override;
  void OnDisable() override;
  void CheckNames(NameChecker& check, const std::string& who) const override;
  bool TakesTrigger(std::string_view trigger) const override;

 private:
  const State* FindState(const std::string& name) const;
  bool TryTransitions(bool clipEnded);
  void Enter(const std::string& name);

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<std::string> triggers_;
  std::string entry_;
  std::string current_;
  // Counts the states entered, so a step can tell that an event changed the state
  // without copying its name (a long name would allocate in every frame).
  uint64_t entered_ = 0;
  float time_ = 0;
  bool started_ = false;
  AnimationSystem* system_ = nullptr;
};

}  // namespace engine
