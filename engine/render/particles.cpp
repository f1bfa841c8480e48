// Particle emission, motion over life, and the per-frame driver.
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Spawns, moves and retires particles held in nine parallel arrays, where one index means one
// particle, so adding, removing and clearing must touch all nine. An enabled emitter is listed in
// its world's ParticleWorld, whose late frame step calls Simulate; that ages the living first and
// then, while playing, walks the cycle clock and spawns. playing_ covers the whole effect,
// emitting_ the part that still makes particles. Disabling and destruction take the emitter off
// the list, which holds raw pointers.
constexpr float kGravity = 9.81f;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A direction within `degrees` of +y, spread evenly over the cap.
Vec3 InCone(Random& r, float degrees) {
  const float cosMax = std::cos(Clamp(degrees, 0.0f, 180.0f) * kDeg2Rad);
  // Bands of equal height on a sphere have equal area, so an even y spreads directions evenly. 180
  // degrees gives cosMax = -1, the whole sphere.
  const float y = Lerp(cosMax, 1.0f, r.Value());
  const float s = std::sqrt(std::max(0.0f, 1 - y * y));
  const float a = r.Range(0.0f, 2 * kPi);
  return {s * std::cos(a), y, s * std::sin(a)};
}
}  // namespace

// Live particles, play state and registration are not copied: the world's list points at the
// original, and the copy joins it when enabled itself.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& o) : ComponentT<ParticleEmitter>(o), settings(o.settings) {}

ParticleEmitter::~ParticleEmitter() {
  if (world_) world_->Remove(this);
}

void ParticleEmitter::Reserve() {
  const size_t n = static_cast<size_t>(std::max(0, settings.maxParticles));
  for (auto* v : {&positions_, &velocities_}) v->reserve(n);
  for (auto* v : {&ages_, &lifetimes_, &startSizes_, &sizes_, &rotations_}) v->reserve(n);
  for (auto* v : {&startColors_, &colors_}) v->reserve(n);
}

template <typename Fn>
void ParticleEmitter::ForSelfAndChildren(bool withChildren, Fn&& fn) {
  if (!withChildren || !gameObject()) {
    fn(*this);
    return;
  }
  std::vector<ParticleEmitter*> all;
  gameObject()->GetComponentsInChildren<ParticleEmitter>(all);
  if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
  for (ParticleEmitter* e : all) fn(*e);
}

void ParticleEmitter::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleEmitter& e) { e.PlaySelf(); });
}
void ParticleEmitter::Stop(bool withChildren, bool clear) {
  ForSelfAndChildren(withChildren, [clear](ParticleEmitter& e) { e.StopSelf(clear); });
}
void ParticleEmitter::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleEmitter& e) { e.ClearSelf(); });
}
void ParticleEmitter::Restart(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleEmitter& e) {
    e.StopSelf(true);
    e.PlaySelf();
  });
}

// playing_ stays true until the last particle of a finished effect is gone, so Play does nothing
// before that; Restart gets past this by stopping first.
void ParticleEmitter::PlaySelf() {
  // Playing while playing carries on, as a second tap on play would.
  if (playing_) return;
  if (!IsActiveAndEnabled()) return;
  Reserve();
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  delayLeft_ = std::max(0.0f, settings.startDelay);
  cycleTime_ = 0;
  cycleFresh_ = true;
  emitDebt_ = 0;
}

void ParticleEmitter::StopSelf(bool clear) {
  // Without clear, living particles move and age to their end, since Simulate handles them before
  // it looks at playing_.
  playing_ = false;
  emitting_ = false;
  if (clear) ClearSelf();
}

void ParticleEmitter::ClearSelf() {
  for (auto* v : {&positions_, &velocities_}) v->clear();
  for (auto* v : {&ages_, &lifetimes_, &startSizes_, &sizes_, &rotations_}) v->clear();
  for (auto* v : {&startColors_, &colors_}) v->clear();
}

void ParticleEmitter::Emit(int count) {
  if (!IsActiveAndEnabled()) return;
  Reserve();
  Spawn(count);
}

void ParticleEmitter::Spawn(int count) {
  if (!seeded_) {
    // A seed of 0 draws on the world's counter, so emitters there get different sequences. Seeding
    // happens once, so Restart continues the sequence and does not repeat it.
    random_.Seed(settings.seed ? settings.seed : 0x5A17u + (world_ ? ++world_->seeds_ : 0u));
    seeded_ = true;
  }
  // The space changes only while no particle is alive, as stored positions would otherwise change
  // meaning.
  if (positions_.empty()) space_ = settings.space;
  const ParticleSettings& s = settings;
  const Mat4& m = gameObject()->LocalToWorld();
  for (int k = 0; k < count; ++k) {
    if (static_cast<int>(positions_.size()) >= s.maxParticles) return;
    Vec3 pos, dir;
    switch (s.shape) {
      case ParticleShape::Point: dir = InCone(random_, 180); break;
      case ParticleShape::Sphere:
        dir = InCone(random_, 180);
        pos = dir * s.radius;
        break;
      case ParticleShape::Cone: {
        // The square root spreads points evenly over the disc: half the radius holds a quarter of
        // the area, and a random value of 0.25 gives exactly half the radius.
        const float rr = s.radius * std::sqrt(random_.Value());
        const float a = random_.Range(0.0f, 2 * kPi);
        pos = {rr * std::cos(a), 0, rr * std::sin(a)};
        dir = InCone(random_, s.coneAngle);
        break;
      }
      case ParticleShape::Box:
        pos = {random_.Range(-0.5f, 0.5f) * s.boxSize.x, random_.Range(-0.5f, 0.5f) * s.boxSize.y,
               random_.Range(-0.5f, 0.5f) * s.boxSize.z};
        dir = {0, 1, 0};
        break;
    }
    Vec3 vel = dir * random_.Range(s.speedMin, s.speedMax);
    if (space_ == ParticleSpace::World) {
      pos = m.MultiplyPoint(pos);
      vel = m.MultiplyVector(vel);
    }
    const float size = random_.Range(s.sizeMin, s.sizeMax);
    const Color c = Lerp(s.colorA, s.colorB, random_.Value());
    positions_.push_back(pos);
    velocities_.push_back(vel);
    ages_.push_back(0);
    // The floor keeps Simulate from dividing an age by zero.
    lifetimes_.push_back(std::max(1e-4f, random_.Range(s.lifetimeMin, s.lifetimeMax)));
    startSizes_.push_back(size);
    sizes_.push_back(size * s.sizeAtBirth);
    rotations_.push_back(random_.Range(s.rotationMin, s.rotationMax));
    startColors_.push_back(c);
    colors_.push_back(Multiply(c, s.tintAtBirth));
  }
}

void ParticleEmitter::Simulate(float dt) {
  if (dt <= 0) return;
  const ParticleSettings& s = settings;

  // Move and age what is alive; the dead are swapped out (order does not matter to a billboard).
  Vec3 gravity{0, -kGravity * s.gravityModifier, 0};
  // Local positions turn with the emitter, so world down has to be rotated into its space or a
  // tilted emitter would pull particles sideways.
  if (space_ == ParticleSpace::Local && s.gravityModifier != 0 && gameObject())
    gravity = gameObject()->Rotation().Conjugate().Rotate(gravity);
  // The factor stays above 0 however long the step, so drag slows a particle but cannot reverse
  // it: drag 2 over 0.5 s keeps half the speed.
  const float keep = s.drag > 0 ? 1.0f / (1.0f + s.drag * dt) : 1.0f;
  for (size_t i = 0; i < positions_.size();) {
    ages_[i] += dt;
    if (ages_[i] >= lifetimes_[i]) {
      // The last particle fills the gap and i stays put, so the one moved here is aged in this
      // pass too.
      const size_t last = positions_.size() - 1;
      positions_[i] = positions_[last];
      velocities_[i] = velocities_[last];
      ages_[i] = ages_[last];
      lifetimes_[i] = lifetimes_[last];
      startSizes_[i] = startSizes_[last];
      sizes_[i] = sizes_[last];
      rotations_[i] = rotations_[last];
      startColors_[i] = startColors_[last];
      colors_[i] = colors_[last];
      positions_.pop_back();
      velocities_.pop_back();
      ages_.pop_back();
      lifetimes_.pop_back();
      startSizes_.pop_back();
      sizes_.pop_back();
      rotations_.pop_back();
      startColors_.pop_back();
      colors_.pop_back();
      continue;
    }
    velocities_[i] = (velocities_[i] + gravity * dt) * keep;
    positions_[i] += velocities_[i] * dt;
    const float t = ages_[i] / lifetimes_[i];
    sizes_[i] = startSizes_[i] * Lerp(s.sizeAtBirth, s.sizeAtDeath, t);
    colors_[i] = Multiply(startColors_[i], Lerp(s.tintAtBirth, s.tintAtDeath, t));
    ++i;
  }

  if (!playing_) return;
  time_ += dt;
  float rest = dt;
  if (delayLeft_ > 0) {
    // The delay may end inside a step: 0.03 s left in a step of 0.05 s leaves 0.02 s for emitting.
    const float used = std::min(delayLeft_, rest);
    delayLeft_ -= used;
    rest -= used;
  }
  // Without the floor, a looping duration of 0 would use up no time and the loop below would not
  // end.
  const float cycle = std::max(1e-4f, s.duration);
  // Walk the cycles this frame covers, so bursts fire once per cycle and the rate
  // stops exactly at the end of a cycle that does not loop.
  while (emitting_ && rest > 0) {
    if (cycleFresh_) {
      // The window test below leaves out its start, so bursts at time 0 have to fire here.
      for (const auto& burst : s.bursts)
        if (burst.time <= 0) Spawn(burst.count);
      cycleFresh_ = false;
    }
    const float span = std::min(rest, cycle - cycleTime_);
    const float a = cycleTime_, b = cycleTime_ + span;
    // Open at the start and closed at the end, so a burst on the border of two steps fires once.
    for (const auto& burst : s.bursts)
      if (burst.time > a && burst.time <= b) Spawn(burst.count);
    // Fractions carry over: 20 a second adds 0.4 in a step of 0.02 s, so the third step reaches
    // 1.2, emits one and keeps 0.2.
    emitDebt_ += s.rate * span;
    // A hair of slack so 50 frames of 0.02 s at 20 a second make exactly 20.
    const int n = static_cast<int>(emitDebt_ + 1e-4f);
    emitDebt_ -= static_cast<float>(n);
    Spawn(n);
    cycleTime_ = b;
    rest -= span;
    if (cycle - cycleTime_ <= 1e-5f * cycle) {
      if (s.looping) {
        cycleTime_ = 0;
        cycleFresh_ = true;
      } else {
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && positions_.empty()) playing_ = false;
}

Vec3 ParticleEmitter::WorldPosition(size_t i) const {
  const Vec3 p = positions_[i];
  return space_ == ParticleSpace::World || !gameObject() ? p : gameObject()->TransformPoint(p);
}

void ParticleEmitter::OnEnable() {
  world_ = ParticleWorld::Of(GetWorld());
  world_->Add(this);
  if (settings.playOnAwake) PlaySelf();
}

void ParticleEmitter::OnDisable() {
  // A hidden effect is over: showing it again starts afresh.
  StopSelf(true);
  if (world_) world_->Remove(this);
  world_ = nullptr;
}

ParticleWorld* ParticleWorld::Of(World& world) {
  if (auto* p = world.GetSystem<ParticleWorld>()) return p;
  return world.AddSystem<ParticleWorld>();
}

void ParticleWorld::Add(ParticleEmitter* e) { emitters_.push_back(e); }

void ParticleWorld::Remove(ParticleEmitter* e) {
  auto it = std::find(emitters_.begin(), emitters_.end(), e);
  if (it == emitters_.end()) return;
  // During a step the entry is just emptied, because erasing would shift the list under the loop
  // in LateFrameStep, which drops the empty entries afterwards.
  if (stepping_)
    *it = nullptr;
  else
    emitters_.erase(it);
}

size_t ParticleWorld::EmitterCount() const {
  return static_cast<size_t>(std::count_if(emitters_.begin(), emitters_.end(), [](auto* e) { return e != nullptr; }));
}

void ParticleWorld::LateFrameStep(World&, float dt, float unscaledDt) {
  stepping_ = true;
  // Indexing with a fresh size check copes with a list that grows during the loop, where iterators
  // could become invalid.
  for (size_t i = 0; i < emitters_.size(); ++i)
    if (ParticleEmitter* e = emitters_[i]) e->Simulate(e->settings.useUnscaledTime ? unscaledDt : dt);
  stepping_ = false;
  emitters_.erase(std::remove(emitters_.begin(), emitters_.end(), nullptr), emitters_.end());
}

}  // namespace engine
