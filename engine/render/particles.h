// CPU particles: emitters with play, stop, restart and children, simulated once a
// frame by the world's ParticleWorld. Drawing reads the live arrays (as camera-facing
// quads); headless runs simulate the same and draw nothing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/world_system.h"

namespace engine {

enum class ParticleShape {
  Point,   // from the emitter's origin, in every direction
  Sphere,  // from the surface of a sphere of `radius`, outward
  Cone,    // from a disc of `radius`, up the emitter's +y within `coneAngle`
  Box,     // from anywhere in `boxSize`, up the emitter's +y
};

// Local particles move with their emitter (a sparkle on a coin that rides the
// route); world particles stay where they were born.
enum class ParticleSpace { Local, World };

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 0;
};

struct ParticleSettings {
  float duration = 1;  // one emission cycle, seconds
  bool looping = false;
  float startDelay = 0;
  float lifetimeMin = 1, lifetimeMax = 1;
  float speedMin = 1, speedMax = 1;
  float sizeMin = 0.2f, sizeMax = 0.2f;
  float rotationMin = 0, rotationMax = 0;  // radians about the view axis
  Color colorA = Color::White(), colorB = Color::White();  // each particle picks a blend
  // Over each particle's life its colour is tinted from the first to the second,
  // and its size scaled from the first to the second.
  Color tintAtBirth = Color::White(), tintAtDeath = Color::White();
  float sizeAtBirth = 1, sizeAtDeath = 1;
  float gravityModifier = 0;  // 1 falls like a body does
  float drag = 0;             // per second
  float rate = 10;            // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  int maxParticles = 100;
  ParticleShape shape = ParticleShape::Cone;
  float radius = 0;
  float coneAngle = 25;  // degrees from the axis
  Vec3 boxSize = Vec3::One();
  ParticleSpace space = ParticleSpace::Local;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  uint32_t seed = 0;  // 0: one of its own, the same from run to run
};

class ParticleWorld;

class ParticleEmitter final : public ComponentT<ParticleEmitter> {
 public:
  ParticleEmitter() = default;
  ParticleEmitter(const ParticleEmitter& o);  // settings only; a copy starts empty
  ~ParticleEmitter() override;

  ParticleSettings settings;

  // withChildren: also every emitter on the objects below this one.
  void Play(bool withChildren = true);
  // Stops emitting; the particles out live on unless cleared.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Stop, clear and play again from the start of the cycle.
  void Restart(bool withChildren = true);
  void Emit(int count);

  // From Play until Stop; a system that does not loop also ends once its cycle is
  // over and its last particle has died.
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  bool IsAlive() const { return !positions_.empty() || playing_; }
  float Time() const { return time_; }
  size_t ParticleCount() const { return positions_.size(); }

  // Advances the particles; the world's ParticleWorld calls it after the frame.
  void Simulate(float dt);

  // The live particles, read only, in the emitter's space (see Space()).
  std::span<const Vec3> Positions() const { return positions_; }
  std::span<const float> Sizes() const { return sizes_; }
  std::span<const Color> Colors() const { return colors_; }
  std::span<const float> Rotations() const { return rotations_; }
  ParticleSpace Space() const { return space_; }
  Vec3 WorldPosition(size_t i) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ParticleWorld;
  void PlaySelf();
  void StopSelf(bool clear);
  void ClearSelf();
  void Spawn(int count);
  void Reserve();
  template <typename Fn>
  void ForSelfAndChildren(bool withChildren, Fn&& fn);

  // Hot per-particle data, packed.
  std::vector<Vec3> positions_, velocities_;
  std::vector<float> ages_, lifetimes_, startSizes_, sizes_, rotations_;
  std::vector<Color> startColors_, colors_;

  ParticleSpace space_ = ParticleSpace::Local;  // of the particles alive now
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;        // since Play, including the start delay
  float delayLeft_ = 0;
  float cycleTime_ = 0;   // into the current emission cycle
  bool cycleFresh_ = false;  // the cycle's bursts at time 0 are still to fire
  float emitDebt_ = 0;    // fractional particles owed by the rate
  Random random_;
  bool seeded_ = false;
  ParticleWorld* world_ = nullptr;
};

// Runs every live emitter once a frame, after the after-frame callbacks.
class ParticleWorld final : public WorldSystem {
 public:
  static ParticleWorld* Of(World& world);
  void LateFrameStep(World& world, float dt, float unscaledDt) override;
  size_t EmitterCount() const;

 private:
  friend class ParticleEmitter;
  void Add(ParticleEmitter* e);
  void Remove(ParticleEmitter* e);
  std::vector<ParticleEmitter*> emitters_;  // null where one left during a step
  uint32_t seeds_ = 0;
  bool stepping_ = false;
};

}  // namespace engine
