#pragma once
// CPU particles drawn as camera-facing quads. Simulated every frame on scaled time, so they
// freeze while the game is paused.
//
// States: play() starts a cycle; a non-looping effect stops emitting after `duration`. stop()
// ends emission at once; particles already alive fade out unless cleared. isPlaying() is true
// from play() until stop() or until a finished one-shot has no particle left; isStopped() is true
// when not playing and no particle is alive.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/LiveList.h"
#include "engine/render/ParticleSettings.h"
#include "engine/runtime/Behaviour.h"

namespace eng {

class ParticleEffect : public Behaviour {
 public:
  struct Particle {
    /// World position (local to the object in Local space).
    Vec3 position{0};
    Vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
  };

  /// Designer-set preset name; when not empty it replaces `settings` on load.
  std::string preset;
  ParticleSettings settings;
  /// Plays whenever the effect becomes enabled on an active object.
  bool playOnAwake = true;

  void fields(FieldVisitor& v) override;
  void onLoaded() override;
  void onEnabled() override;
  void onDisabled() override;
  void onFrame() override;
  ~ParticleEffect() override;

  /// Starts a cycle (restarts a playing effect); with children, every effect below it too.
  void play(bool withChildren = true);
  /// Ends emission; `clear` also removes the particles alive.
  void stop(bool withChildren = true, bool clear = false);
  /// Removes the particles alive (emission goes on).
  void clear(bool withChildren = true);
  bool isPlaying() const { return playing_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  /// Playing and inside its emission time.
  bool isEmitting() const;
  /// Emits n particles now (up to maxParticles).
  void emit(int n);
  /// Replaces the settings with a preset; false (and a warning) for an unknown name.
  bool applyPreset(std::string_view name);
  /// Advances the simulation by dt seconds (the frame moment calls it with the frame delta).
  void simulate(float dt);

  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// World position of particle i.
  Vec3 worldPosition(const Particle& p) const;
  /// Colour and size of a particle at its age.
  Color colorOf(const Particle& p) const;
  float sizeOf(const Particle& p) const;

  /// Enabled effects on active objects (the renderer walks these).
  static const std::vector<ParticleEffect*>& live();

 private:
  friend class LiveList<ParticleEffect>;
  float random01();
  void spawnOne();
  template <class F>
  void forEachEffect(bool withChildren, F&& f);

  std::vector<Particle> particles_;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
  bool playing_ = false;
  std::uint32_t rng_ = 0;
  int liveSlot_ = -1;
};

}  // namespace eng
