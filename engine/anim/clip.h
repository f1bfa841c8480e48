// Animation clips: keyframe tracks on named child transforms (position, rotation,
// scale, the active flag, named float channels) and events that call methods by name.
// Clips are shared assets, built in code by content.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/name_contracts.h"

namespace engine {

class GameObject;

enum class TrackProperty : uint8_t { LocalPosition, LocalRotation, LocalScale, Active, Float };

struct Keyframe {
  float time = 0;
  Vec4 value;  // position/scale: xyz; rotation: quaternion xyzw; active: x > 0.5; float: x
};

struct Track {
  std::string path;  // child path from the animated object ("" = the object itself), '/'-separated
  TrackProperty property = TrackProperty::LocalPosition;
  std::string channel;  // for Float tracks: the property name a receiver understands
  std::vector<Keyframe> keys;  // sorted by time

  // Linear between keys (spherical for rotation, stepped for the active flag).
  Vec4 Sample(float t) const;
};

struct AnimationEvent {
  float time = 0;
  std::string method;
  MethodArg argument;
};

class AnimationClip {
 public:
  AnimationClip(std::string name, float length) : name_(std::move(name)), length_(length) {}
  const std::string& Name() const { return name_; }
  float Length() const { return length_; }
  void SetLength(float l) { length_ = l; }

  // Builders. Keys are kept sorted.
  AnimationClip& Position(const std::string& path, float t, Vec3 p);
  AnimationClip& Rotation(const std::string& path, float t, Vec3 eulerDegrees);
  AnimationClip& Scale(const std::string& path, float t, Vec3 s);
  AnimationClip& Active(const std::string& path, float t, bool active);
  AnimationClip& Float(const std::string& path, const std::string& channel, float t, float v);
  AnimationClip& Event(float t, std::string method, MethodArg argument = {});

  const std::vector<Track>& Tracks() const { return tracks_; }
  const std::vector<AnimationEvent>& Events() const { return events_; }

 private:
  Track& TrackFor(const std::string& path, TrackProperty prop, const std::string& channel);
  void AddKey(Track& track, Keyframe k);

  std::string name_;
  float length_;
  std::vector<Track> tracks_;
  std::vector<AnimationEvent> events_;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

// A component that takes animated float channels (UI colour and alpha, material values).
class AnimatedPropertyReceiver {
 public:
  virtual ~AnimatedPropertyReceiver() = default;
  virtual void SetAnimatedFloat(const std::string& channel, float value) = 0;
};

// Applies a clip's tracks at time t to the object tree under root. Missing children are skipped.
void ApplyClip(const AnimationClip& clip, GameObject& root, float t);
// Fires the events with time in (from, to] (or [from, to] when inclusiveStart), in time order.
void FireEvents(const AnimationClip& clip, GameObject& target, float from, float to, bool inclusiveStart);
// States the clip's names for the by-name check: its events reach the behaviours of
// `root`, its tracks find their children under it.
void CheckClipNames(const AnimationClip& clip, const GameObject& root, NameChecker& check, const std::string& who);

}  // namespace engine
