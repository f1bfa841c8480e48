// Clip player, animator and the system that drives them.
#include <algorithm>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

// --- AnimationSystem ------------------------------------------------------------------

AnimationSystem::AnimationSystem() {
  players_.reserve(kRoom);
  animators_.reserve(kRoom);
}

// Adds the system on first request, so the first player or animator enabled in a world brings it
// in and later ones share it.
AnimationSystem* AnimationSystem::Of(World& world) {
  if (auto* s = world.GetSystem<AnimationSystem>()) return s;
  return world.AddSystem<AnimationSystem>();
}

// Skips blanked slots, so the count is right even in mid-frame, before the lists are compacted.
size_t AnimationSystem::Count() const {
  size_t n = 0;
  for (const auto& r : players_) n += r ? 1 : 0;
  for (const auto& r : animators_) n += r ? 1 : 0;
  return n;
}

void AnimationSystem::Add(ClipPlayer* p) { players_.emplace_back(p); }
void AnimationSystem::Remove(ClipPlayer* p) {
  // Mid-frame only the slot is blanked: erasing would shift the list under the loop
  // and the next player would miss its frame.
  for (auto& r : players_)
    if (r == p) r.Reset();
  if (!stepping_)
    players_.erase(std::remove_if(players_.begin(), players_.end(), [](const Ref<ClipPlayer>& r) { return !r; }),
                   players_.end());
}
void AnimationSystem::Add(Animator* a) { animators_.emplace_back(a); }
void AnimationSystem::Remove(Animator* a) {
  for (auto& r : animators_)
    if (r == a) r.Reset();
  if (!stepping_)
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return !r; }),
                     animators_.end());
}

// While the flag is up, Remove only blanks slots. Add still appends, and the size is read again
// each round, so a player added by a player's event is advanced in the same frame. An animator
// added then is also reached this frame, but a player added by an animator's event waits for the
// next one.
void AnimationSystem::FrameStep(World&, float dt, float unscaledDt) {
  stepping_ = true;
  // Index loops over copies of the handles: events may add or remove animated objects.
  for (size_t i = 0; i < players_.size(); ++i) {
    // A reference into the list would dangle if an event added a player and the vector grew, so
    // the handle is copied first.
    Ref<ClipPlayer> r = players_[i];
    if (ClipPlayer* p = r.Get(); p && p->IsActiveAndEnabled()) p->Advance(dt, unscaledDt);
  }
  for (size_t i = 0; i < animators_.size(); ++i) {
    Ref<Animator> r = animators_[i];
    if (Animator* a = r.Get(); a && a->IsActiveAndEnabled()) a->Advance(dt, unscaledDt);
  }
  // With both loops over, nothing indexes the lists any more, so the slots blanked during the step
  // can be squeezed out.
  stepping_ = false;
  players_.erase(std::remove_if(players_.begin(), players_.end(), [](const Ref<ClipPlayer>& r) { return !r; }),
                 players_.end());
  animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return !r; }),
                   animators_.end());
}

// --- ClipPlayer -------------------------------------------------------------------------

void ClipPlayer::OnEnable() {
  system_ = AnimationSystem::Of(GetWorld());
  // The pointer is kept so that OnDisable can unregister without looking the system up, which
  // could create it.
  system_->Add(this);
}

void ClipPlayer::OnDisable() {
  if (system_) system_->Remove(this);
  system_ = nullptr;
}

// A clip whose name is already known replaces only the clip itself: the state keeps its speed,
// time, loop and running flag, and the arguments given here are not used. New states go to the
// end, so the index in playing_ still fits.
void ClipPlayer::AddClip(ClipPtr clip, bool loop, float speed) {
  if (!clip) return;
  if (State* s = Find(clip->Name())) {
    s->clip = std::move(clip);
    return;
  }
  states_.push_back(State{std::move(clip), speed, 0, loop, false});
}

ClipPlayer::State* ClipPlayer::Find(const std::string& name) {
  for (auto& s : states_)
    if (s.clip->Name() == name) return &s;
  return nullptr;
}
const ClipPlayer::State* ClipPlayer::Find(const std::string& name) const {
  for (auto& s : states_)
    if (s.clip->Name() == name) return &s;
  return nullptr;
}

// An unknown name returns before anything is changed, so the current clip plays on.
bool ClipPlayer::Play(const std::string& name) {
  State* s = Find(name);
  if (!s) return false;
  if (playing_ >= 0) states_[static_cast<size_t>(playing_)].running = false;
  // Kept as an index because a pointer would not survive states_ growing.
  playing_ = static_cast<int>(s - states_.data());
  // Playing a once-clip that has finished starts it over.
  if (!s->loop && s->time >= s->clip->Length()) s->time = 0;
  s->running = true;
  if (gameObject()) {
    ApplyClip(*s->clip, *gameObject(), s->time);
    // The empty range with an inclusive start fires just the events stamped at the start time.
    // Advance leaves out the start of its range, so an event at 0 fires here and not again in the
    // step from 0 to 0.016.
    FireEvents(*s->clip, *gameObject(), s->time, s->time, true);
  }
  return true;
}

// Keeps playing_ and the time, so a later Play of the same clip goes on from where it stopped.
void ClipPlayer::Stop() {
  if (playing_ >= 0) states_[static_cast<size_t>(playing_)].running = false;
}

bool ClipPlayer::IsPlaying(const std::string& name) const {
  const State* s = Find(name);
  return s && s->running;
}

std::string ClipPlayer::CurrentClip() const {
  return playing_ >= 0 ? states_[static_cast<size_t>(playing_)].clip->Name() : std::string{};
}

void ClipPlayer::SetSpeed(const std::string& name, float speed) {
  if (State* s = Find(name)) s->speed = speed;
}
float ClipPlayer::Speed(const std::string& name) const {
  const State* s = Find(name);
  return s ? s->speed : 0.0f;
}
// Only stores the time: the pose follows at the next Play or Advance, and events jumped over do
// not fire.
void ClipPlayer::SetTime(const std::string& name, float time) {
  if (State* s = Find(name)) s->time = time;
}
float ClipPlayer::Time(const std::string& name) const {
  const State* s = Find(name);
  return s ? s->time : 0.0f;
}
void ClipPlayer::SetLoop(const std::string& name, bool loop) {
  if (State* s = Find(name)) s->loop = loop;
}
bool ClipPlayer::Loop(const std::string& name) const {
  const State* s = Find(name);
  return s && s->loop;
}
float ClipPlayer::Length(const std::string& name) const {
  const State* s = Find(name);
  return s ? s->clip->Length() : 0.0f;
}

void ClipPlayer::Advance(float dt, float unscaledDt) {
  if (playing_ < 0) return;
  State& s = states_[static_cast<size_t>(playing_)];
  if (!s.running) return;
  ClipPtr clip = s.clip;  // events may replace the clip
  const float len = clip->Length();
  float step = (useUnscaledTime ? unscaledDt : dt) * s.speed;
  float from = s.time;
  float to = from + step;
  // Tells after each round of events whether a called method destroyed this player; its members
  // must not be read once the handle is empty.
  Ref<ClipPlayer> self(this);
  // A looping clip of zero length must not enter the loop below, since taking 0 off each lap would
  // never end it. It is handled as a once-clip instead.
  if (s.loop && len > 0) {
    // One pass per finished lap, so a long frame loses no events. With length 1, time 0.9 and step
    // 1.3, to is 2.2: it fires (0.9, 1], the events at 0, (0, 1], the events at 0 again, and
    // leaves 0.2 for the pose and the last range (0, 0.2].
    while (to >= len) {
      FireEvents(*clip, *gameObject(), from, len, false);
      if (!self || &states_[static_cast<size_t>(playing_)] != &s || !s.running) return;
      to -= len;
      from = 0;
      FireEvents(*clip, *gameObject(), 0, 0, true);
      if (!self) return;
    }
    s.time = to;
    ApplyClip(*clip, *gameObject(), s.time);
    FireEvents(*clip, *gameObject(), from, to, false);
    return;
  }
  if (to >= len) {
    to = len;
    s.time = len;
    // Cleared before the events fire, so a method called by the last event sees the clip as ended
    // and can start another without this step undoing it.
    s.running = false;  // holds the last frame
  } else {
    s.time = to;
  }
  ApplyClip(*clip, *gameObject(), s.time);
  FireEvents(*clip, *gameObject(), from, to, false);
}

void ClipPlayer::CheckNames(NameChecker& check, const std::string& who) const {
  for (const State& s : states_)
    if (s.clip) CheckClipNames(*s.clip, *gameObject(), check, who);
}

// --- Animator --------------------------------------------------------------------------

void Animator::CheckNames(NameChecker& check, const std::string& who) const {
  for (const State& s : states_)
    if (s.clip) CheckClipNames(*s.clip, *gameObject(), check, who);
  // A transition to a state that is not there would leave the machine where it is.
  for (const Transition& t : transitions_)
    for (const std::string* state : {&t.from, &t.to})
      if (!state->empty() && !FindState(*state))
        check.Problem(who + ": a transition names the state \"" + *state + "\", which it does not have");
  if (!entry_.empty() && !FindState(entry_)) check.Problem(who + ": the entry state \"" + entry_ + "\" is missing");
}

bool Animator::TakesTrigger(std::string_view trigger) const {
  for (const Transition& t : transitions_)
    if (t.trigger == trigger) return true;
  return false;
}

void Animator::OnEnable() {
  system_ = AnimationSystem::Of(GetWorld());
  system_->Add(this);
}

void Animator::OnDisable() {
  if (system_) system_->Remove(this);
  system_ = nullptr;
}

void Animator::AddState(State s) {
  if (entry_.empty()) entry_ = s.name;
  // Entering any state later copies its name into room made now.
  current_.reserve(std::max(current_.capacity(), s.name.size()));
  states_.push_back(std::move(s));
}

void Animator::AddTransition(Transition t) {
  transitions_.push_back(std::move(t));
  // Room for every trigger its transitions take, set at once in a frame of play.
  triggers_.reserve(transitions_.size());
}

// A trigger is set or not, never counted: setting it twice before a transition takes it still
// gives one transition.
void Animator::SetTrigger(const std::string& name) {
  if (!IsTriggerSet(name)) triggers_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
  triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), name), triggers_.end());
}

bool Animator::IsTriggerSet(const std::string& name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

const std::string& Animator::CurrentStateName() const { return started_ ? current_ : entry_; }

const Animator::State* Animator::FindState(const std::string& name) const {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

// The new state is fully in place before its events fire, so a called method may itself change the
// state. The counter goes up even when the same state is entered again, which is how Advance
// notices a restart.
void Animator::Enter(const std::string& name) {
  current_ = name;
  ++entered_;
  time_ = 0;
  started_ = true;
  if (const State* s = FindState(name); s && s->clip && gameObject()) {
    ApplyClip(*s->clip, *gameObject(), 0);
    FireEvents(*s->clip, *gameObject(), 0, 0, true);
  }
}

void Animator::Play(const std::string& state) {
  if (FindState(state)) Enter(state);
}

// Takes the first match in the order the transitions were added. Triggered ones are tried on both
// calls, so a trigger set by an event in a clip's last step can still act in that frame.
bool Animator::TryTransitions(bool clipEnded) {
  for (const Transition& t : transitions_) {
    if (!t.from.empty() && t.from != current_) continue;
    if (t.from.empty() && t.to == current_ && t.trigger.empty()) continue;
    if (t.trigger.empty()) {
      // A transition without a trigger needs both an ended clip and a named from-state.
      if (!clipEnded || t.from.empty()) continue;
    } else if (!IsTriggerSet(t.trigger)) {
      continue;
    }
    // Consumed before Enter, because the new state's first events may set the same trigger again
    // and a later reset would lose that.
    if (!t.trigger.empty()) ResetTrigger(t.trigger);
    Enter(t.to);
    return true;
  }
  return false;
}

void Animator::Advance(float dt, float unscaledDt) {
  // The entry state is entered on the first step rather than on enabling, unless Play has already
  // started the machine.
  if (!started_) Enter(entry_);
  Ref<Animator> self(this);
  // A trigger set since the last frame moves the machine first, one transition a frame.
  TryTransitions(false);
  if (!self) return;
  // Looked up after the transitions, which may have changed current_. A state without a clip stops
  // here: its time stands still and it has no clip end, so only a trigger or Play leaves it.
  const State* s = FindState(current_);
  if (!s || !s->clip) return;
  ClipPtr clip = s->clip;
  const float len = clip->Length();
  const float step = (useUnscaledTime ? unscaledDt : dt) * s->speed;
  float from = time_;
  float to = from + step;
  const uint64_t stateEntered = entered_;
  if (s->loop && len > 0) {
    while (to >= len) {
      FireEvents(*clip, *gameObject(), from, len, false);
      // If an event replays this same state, the counter goes from, say, 4 to 5 while the name
      // stays equal. The rest of the step is dropped, so the time set by Enter is not overwritten.
      if (!self || entered_ != stateEntered) return;
      to -= len;
      from = 0;
    }
    time_ = to;
    ApplyClip(*clip, *gameObject(), time_);
    FireEvents(*clip, *gameObject(), from, to, false);
    return;
  }
  // Stays true in later frames while a once-state rests at its end: time_ is len, and any forward
  // step passes it again. The event range (len, len] is then empty, so nothing fires twice, but
  // end transitions are tried again.
  const bool ended = to >= len;
  time_ = ended ? len : to;
  ApplyClip(*clip, *gameObject(), time_);
  FireEvents(*clip, *gameObject(), from, time_, false);
  if (!self || entered_ != stateEntered) return;
  // Reached only if no event changed the state; otherwise the new state would be treated as ended.
  if (ended) TryTransitions(true);
}

}  // namespace engine
