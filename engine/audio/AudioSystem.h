#pragma once
// Mixes every live AudioSource of the current scene, and the sounds played at a point, once a
// frame in the present moment. Sound time is the engine's unscaled clock, so the time scale
// never slows or stops audio. Output goes to a sound device when one opens, to memory in
// loopback mode (tests), or nowhere; the voices keep time the same way in every case.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Types.h"
#include "engine/runtime/System.h"

namespace eng {

class Scene;

enum class AudioOutputKind {
  Auto,      // the sound device, else silent
  Device,    // the sound device, else silent (logged as an error)
  Loopback,  // rendered into memory, readable with renderedSamples()
  Silent,    // no output at all
};

class AudioSystem : public System {
 public:
  /// Opens the output at once and logs which one is in use.
  explicit AudioSystem(AudioOutputKind output = AudioOutputKind::Auto);
  ~AudioSystem() override;

  /// "audio".
  std::string_view systemName() const override { return "audio"; }
  /// Mixes the frame: renders what was heard since the last frame (loopback), then brings the
  /// output in line with the voices of this frame.
  void present() override;

  /// The audio system of the current engine, or nullptr.
  static AudioSystem* current();

  /// Name of the output in use, "silent" when there is none.
  const std::string& outputName() const { return outputName_; }
  /// True when sound reaches a device or the loopback buffer.
  bool hasOutput() const { return output_ != nullptr; }

  /// Overall volume 0..1.
  float masterVolume() const { return master_; }
  void setMasterVolume(float v);
  /// Volume 0..1 of the sources in `group`.
  float groupVolume(AudioGroup group) const;
  void setGroupVolume(AudioGroup group, float v);

  /// Plays `clip` once at `position` (world metres), fully positional, owned by this system.
  void playAtPoint(std::shared_ptr<const AudioClip> clip, Vec3 position, float volume = 1);
  /// Sounds played at a point that have not finished yet.
  int pointVoiceCount() const;

  /// Gain of `source`'s main clip at the listener right now: volume, mute, settings and distance.
  float gainAtListener(const AudioSource& source) const;

  /// Interleaved stereo samples rendered in the latest frame (loopback only, else empty).
  const std::vector<float>& renderedSamples() const;
  /// Frames per second of the output (0 when silent).
  int outputRate() const;

 private:
  struct PointVoice {
    Voice voice;
    Vec3 position;
    const Scene* scene;
  };
  struct Listener {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
  };
  struct Placement {
    Vec3 position{0};
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
  };

  Listener listenerOf(const Scene& scene) const;
  float placementGain(const Placement& p, const Listener& l) const;
  VoiceMix mixOf(const Voice& v, float volume, bool mute, AudioGroup group, bool loop, const Placement& p,
                 const Listener& l) const;
  void send(Voice& v, const VoiceMix& mix, double now, bool loop);

  std::unique_ptr<AudioOutput> output_;
  std::string outputName_ = "silent";
  std::vector<PointVoice> pointVoices_;
  float master_ = 1;
  float groups_[2] = {1, 1};
};

}  // namespace eng
