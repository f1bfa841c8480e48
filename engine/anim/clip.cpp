// Clip sampling, building and event firing.
#include "engine/anim/clip.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

// Times outside the keys hold the first or last value, and a track with no keys gives a default
// value.
Vec4 Track::Sample(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Finds the first key strictly later than t. The early returns leave t strictly between the
  // first and last key times, so both neighbours exist. With keys at 0, 1 and 2 and t = 1, b is
  // the key at 2 and a the key at 1.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  // Holds the earlier key until the next one is reached; a blend would make the flag flip halfway
  // between them.
  if (property == TrackProperty::Active) return a.value;
  float span = b.time - a.time;
  // With keys at 1 and 3 and t = 1.5, u is 0.25.
  float u = span > 0 ? (t - a.time) / span : 1.0f;
  if (property == TrackProperty::LocalRotation) {
    Quat q = Slerp({a.value.x, a.value.y, a.value.z, a.value.w}, {b.value.x, b.value.y, b.value.z, b.value.w}, u);
    return {q.x, q.y, q.z, q.w};
  }
  return {Lerp(a.value.x, b.value.x, u), Lerp(a.value.y, b.value.y, u), Lerp(a.value.z, b.value.z, u),
          Lerp(a.value.w, b.value.w, u)};
}

// The reference points into tracks_ and lasts only until another track is added, so the builders
// use it at once.
Track& AnimationClip::TrackFor(const std::string& path, TrackProperty prop, const std::string& channel) {
  for (auto& t : tracks_)
    if (t.path == path && t.property == prop && t.channel == channel) return t;
  tracks_.push_back(Track{path, prop, channel, {}});
  return tracks_.back();
}

void AnimationClip::AddKey(Track& track, Keyframe k) {
  // A key with a time already present goes after the existing one. Two keys at the same time
  // between others thus make a jump: the first ends the blend before it, the second starts the
  // next.
  auto it = std::upper_bound(track.keys.begin(), track.keys.end(), k.time,
                             [](float v, const Keyframe& key) { return v < key.time; });
  track.keys.insert(it, k);
}

AnimationClip& AnimationClip::Position(const std::string& path, float t, Vec3 p) {
  AddKey(TrackFor(path, TrackProperty::LocalPosition, {}), {t, {p.x, p.y, p.z, 0}});
  return *this;
}
AnimationClip& AnimationClip::Rotation(const std::string& path, float t, Vec3 e) {
  Quat q = Quat::Euler(e);
  AddKey(TrackFor(path, TrackProperty::LocalRotation, {}), {t, {q.x, q.y, q.z, q.w}});
  return *this;
}
AnimationClip& AnimationClip::Scale(const std::string& path, float t, Vec3 s) {
  AddKey(TrackFor(path, TrackProperty::LocalScale, {}), {t, {s.x, s.y, s.z, 0}});
  return *this;
}
AnimationClip& AnimationClip::Active(const std::string& path, float t, bool active) {
  AddKey(TrackFor(path, TrackProperty::Active, {}), {t, {active ? 1.0f : 0.0f, 0, 0, 0}});
  return *this;
}
AnimationClip& AnimationClip::Float(const std::string& path, const std::string& channel, float t, float v) {
  AddKey(TrackFor(path, TrackProperty::Float, channel), {t, {v, 0, 0, 0}});
  return *this;
}
AnimationClip& AnimationClip::Event(float t, std::string method, MethodArg argument) {
  AnimationEvent e{t, std::move(method), std::move(argument)};
  // Events with equal times stay in the order they were added, which is also the order they fire
  // in.
  auto it = std::upper_bound(events_.begin(), events_.end(), t,
                             [](float v, const AnimationEvent& ev) { return v < ev.time; });
  events_.insert(it, std::move(e));
  return *this;
}

void ApplyClip(const AnimationClip& clip, GameObject& root, float t) {
  for (const Track& track : clip.Tracks()) {
    // The path is resolved on each call and nothing is cached, so changes to the object tree take
    // effect at the next pose.
    GameObject* target = track.path.empty() ? &root : root.FindPath(track.path);
    if (!target) continue;
    Vec4 v = track.Sample(t);
    switch (track.property) {
      case TrackProperty::LocalPosition:
        target->SetLocalPosition({v.x, v.y, v.z});
        break;
      case TrackProperty::LocalRotation:
        // Interpolation can leave the length slightly off one, and a quaternion that is not of
        // unit length is no pure rotation.
        target->SetLocalRotation(Quat{v.x, v.y, v.z, v.w}.Normalized());
        break;
      case TrackProperty::LocalScale:
        target->SetLocalScale({v.x, v.y, v.z});
        break;
      case TrackProperty::Active:
        // The animated object itself is never switched off by its own clip.
        if (target != &root) target->SetActive(v.x > 0.5f);
        break;
      case TrackProperty::Float:
        for (const auto& c : target->Components())
          if (auto* r = dynamic_cast<AnimatedPropertyReceiver*>(c.get())) r->SetAnimatedFloat(track.channel, v.x);
        break;
    }
  }
}

// Leaving out the start lets steps join without gaps or repeats: over (0, 0.5] and then (0.5, 1],
// an event at 0.5 fires once.
void FireEvents(const AnimationClip& clip, GameObject& target, float from, float to, bool inclusiveStart) {
  Ref<GameObject> alive(&target);
  for (const AnimationEvent& e : clip.Events()) {
    bool after = inclusiveStart ? e.time >= from : e.time > from;
    if (!after || e.time > to) continue;
    if (!alive) return;
    // Events reach the behaviours of the animated object, like any by-name call.
    MethodId id = InternMethodName(e.method);
    bool handled = false;
    // Goes by index and reads the size each round, because a called method may add or remove
    // components and so invalidate iterators.
    for (size_t i = 0; i < target.Components().size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(target.Components()[i].get());
      // The call comes before the |=, so each live behaviour gets the event even when an earlier
      // one has handled it. The report below is made only if none did.
      if (b && b->IsAlive()) handled |= b->CallMethod(id, e.argument);
      // The method may have destroyed the target, so this must come before its components are read
      // again.
      if (!alive) return;
    }
    if (!handled)
      ReportMissingMethod(LogLine("animation event ", e.method, " of clip ", clip.Name(), " on ", target.Name(),
                                  ": no behaviour there has the method"));
  }
}

void CheckClipNames(const AnimationClip& clip, const GameObject& root, NameChecker& check, const std::string& who) {
  const std::string where = who + " (clip " + clip.Name() + ")";
  for (const AnimationEvent& e : clip.Events()) check.Method(&root, e.method, where);
  for (const Track& t : clip.Tracks())
    if (!t.path.empty()) check.Path(&root, t.path, where);
}

}  // namespace engine
