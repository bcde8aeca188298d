/*
 * Simulates small particle systems on the CPU. play() starts a cycle and emits the burst, and
 * onFrame() then drives simulate(), which ages and moves the living particles before it emits new
 * ones. New particles pass through emit(), which enforces maxParticles, and spawnOne(), which
 * draws their random values. Positions and velocities stay in the space chosen in the settings,
 * and worldPosition() converts them when read.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace eng {

namespace {
constexpr float kGravity = 9.81f;

LiveList<ParticleEffect>& liveList() {
  static LiveList<ParticleEffect> l;
  return l;
}

// Effects draw their own random numbers so that visual noise never shifts the game's random source.
std::uint32_t nextSeed() {
  static std::uint32_t counter = 0;
  // The final OR keeps the seed odd and so never zero, which marks an unseeded effect and would
  // lock the generator in random01() at zero.
  return (++counter) * 2654435761u | 1u;
}
}  // namespace

const std::vector<ParticleEffect*>& ParticleEffect::live() { return liveList().items(); }

void ParticleEffect::fields(FieldVisitor& v) {
  v("preset", preset);
  v("settings", settings);
  v("playOnAwake", playOnAwake);
}

void ParticleEffect::onLoaded() {
  // A known preset replaces the settings as a whole, including values read from the "settings"
  // field.
  if (!preset.empty()) applyPreset(preset);
}

void ParticleEffect::onEnabled() {
  liveList().add(this);
  if (playOnAwake) play(false);
}

void ParticleEffect::onDisabled() {
  liveList().remove(this);
  particles_.clear();
  playing_ = false;
}

ParticleEffect::~ParticleEffect() { liveList().remove(this); }

void ParticleEffect::onFrame() { simulate(time().delta()); }

bool ParticleEffect::applyPreset(std::string_view name) {
  auto s = ParticleSettings::preset(name);
  if (!s) {
    log::warnOnce(fmt::format("Unknown particle preset \"{}\"", name));
    return false;
  }
  settings = *s;
  return true;
}

template <class F>
void ParticleEffect::forEachEffect(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleEffect* e : object().getComponentsInChildren<ParticleEffect>(true)) f(*e);
}

void ParticleEffect::play(bool withChildren) {
  forEachEffect(withChildren, [](ParticleEffect& e) {
    // Seeded once, so playing again continues the random sequence instead of repeating it.
    if (e.rng_ == 0) e.rng_ = nextSeed();
    e.playing_ = true;
    e.cycleTime_ = 0;
    e.emitDebt_ = 0;
    e.emit(e.settings.burst);
  });
}

void ParticleEffect::stop(bool withChildren, bool clearParticles) {
  forEachEffect(withChildren, [clearParticles](ParticleEffect& e) {
    e.playing_ = false;
    if (clearParticles) e.particles_.clear();
  });
}

void ParticleEffect::clear(bool withChildren) {
  forEachEffect(withChildren, [](ParticleEffect& e) { e.particles_.clear(); });
}

bool ParticleEffect::isEmitting() const { return playing_ && (settings.loop || cycleTime_ < settings.duration); }

float ParticleEffect::random01() {
  if (rng_ == 0) rng_ = nextSeed();
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEffect::spawnOne() {
  const ParticleSettings& s = settings;
  // A direction spread evenly over the cap of the cone around forward.
  const float cosMax = std::cos(glm::radians(std::clamp(s.spreadAngle, 0.0f, 180.0f)));
  // Drawing the cosine evenly, not the angle, avoids crowding at the axis. A spread of 60 gives
  // cosMax 0.5, and a draw of 0.5 then gives 0.75, about 41 degrees.
  const float cosT = 1 - random01() * (1 - cosMax);
  const float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
  const float phi = random01() * 2 * mathx::kPi;
  Vec3 dir{sinT * std::cos(phi), sinT * std::sin(phi), cosT};
  const float speed = s.speedMin + (s.speedMax - s.speedMin) * random01();
  Particle p;
  // World particles take the object's pose at birth and no longer follow it; local ones start at
  // the origin and move with the object.
  if (s.space == ParticleSpace::World) {
    dir = transform().rotation() * dir;
    p.position = transform().position();
  }
  p.velocity = dir * speed;
  // The lower limit keeps colorOf() and sizeOf() from dividing by zero.
  p.lifetime = std::max(s.lifetimeMin + (s.lifetimeMax - s.lifetimeMin) * random01(), 1e-3f);
  particles_.push_back(p);
}

void ParticleEffect::emit(int n) {
  // Goes negative when maxParticles was lowered below the living count; the loop then spawns
  // nothing.
  const int room = std::max(settings.maxParticles, 0) - static_cast<int>(particles_.size());
  // Room for the most the effect holds at once, not grown particle by particle.
  if (n > 0 && room > 0 && particles_.capacity() < particles_.size() + static_cast<std::size_t>(std::min(n, room)))
    particles_.reserve(static_cast<std::size_t>(settings.maxParticles));
  for (int i = 0; i < std::min(n, room); ++i) spawnOne();
}

void ParticleEffect::simulate(float dt) {
  if (dt <= 0) return;
  const ParticleSettings& s = settings;
  Vec3 gravity{0, -kGravity * s.gravity, 0};
  // Local velocities live in the object's axes, so gravity is turned into them to keep pulling
  // down in the world when the object is tilted.
  if (s.space == ParticleSpace::Local) gravity = glm::inverse(transform().rotation()) * gravity;
  // Drag 2 over 0.1 s keeps 0.8 of the velocity; the limit stops a long step from reversing it.
  const float keep = std::max(0.0f, 1 - s.drag * dt);
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, so the moved one is still updated in this
      // pass. Order in the list is not kept.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity = p.velocity * keep + gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_) return;

  const float duration = std::max(s.duration, 1e-3f);
  const float before = cycleTime_;
  cycleTime_ += dt;
  if (s.rate > 0 && (s.loop || before < duration)) {
    // A one-shot effect emits only up to its end: with duration 1, a step of 0.3 from 0.9 counts
    // as 0.1.
    const float span = s.loop ? dt : std::min(cycleTime_, duration) - before;
    emitDebt_ += s.rate * span;
    // Whole particles are emitted and the fraction carries over: rate 10 over 0.25 s gives 2 now
    // and leaves 0.5.
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    emit(n);
  }
  if (cycleTime_ >= duration) {
    if (s.loop) {
      // Keeps the overshoot so the rhythm does not drift: 1.2 in a cycle of 1 becomes 0.2. A step
      // spanning several cycles still gives one burst.
      cycleTime_ = std::fmod(cycleTime_, duration);
      emit(s.burst);
    } else if (particles_.empty()) {
      // A one-shot effect counts as playing until its last particle is gone, although isEmitting()
      // turns false at the end of its duration.
      playing_ = false;
    }
  }
}

Vec3 ParticleEffect::worldPosition(const Particle& p) const {
  return settings.space == ParticleSpace::Local ? transform().transformPoint(p.position) : p.position;
}

Color ParticleEffect::colorOf(const Particle& p) const {
  return mathx::lerp(settings.startColor, settings.endColor, p.age / p.lifetime);
}

float ParticleEffect::sizeOf(const Particle& p) const {
  return mathx::lerp(settings.startSize, settings.endSize, p.age / p.lifetime);
}

}  // namespace eng
