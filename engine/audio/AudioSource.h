#pragma once
// A sound emitter on a scene object: a main clip (play, loop, stop, pause) plus one-shot clips
// that overlap anything already playing. Each sound captures the pitch when it starts, so a
// pitch set after a one-shot applies from the next sound on; one-shots also keep the volume
// they started with, while the main clip follows `volume` as it changes (volume settings).
// The AudioSystem mixes the sources; without one they are silent but still keep time.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Voice.h"
#include "engine/core/Types.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"

namespace eng {

/// The settings group that scales a source: sound effects or music.
enum class AudioGroup { Effects, Music };

template <>
struct EnumNames<AudioGroup> {
  static std::vector<std::string_view> names() { return {"Effects", "Music"}; }
};

class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  /// The main clip, played by play(), looped by `loop`, started by `playOnEnable`.
  AssetRef<AudioClip> clip;
  /// 0..1.
  float volume = 1;
  /// Playback rate (2 = twice as fast, an octave up); each sound takes the value it starts with.
  float pitch = 1;
  /// The main clip starts over at its end until stopped.
  bool loop = false;
  /// Enabling the source (or activating its object) starts the main clip.
  bool playOnEnable = false;
  /// Silences the source; its sounds keep running.
  bool mute = false;
  /// 0 plays flat, as if at the listener; 1 is fully positional; values between blend.
  float spatialBlend = 0;
  /// Metres: full volume up to minDistance, fading to silence at maxDistance (positional only).
  float minDistance = 1;
  float maxDistance = 500;
  /// Which volume setting scales this source.
  AudioGroup group = AudioGroup::Effects;

  /// Designer fields: clip, volume, pitch, loop, playOnEnable, mute, spatialBlend, minDistance,
  /// maxDistance, group.
  void fields(FieldVisitor& v) override;
  /// Joins the mix; starts the main clip when playOnEnable is set.
  void onEnabled() override;
  /// Stops every sound and leaves the mix.
  void onDisabled() override;

  /// Starts the main clip from its beginning (a playing main clip restarts). Ignored while the
  /// source is disabled or its object inactive.
  void play();
  /// Stops the main clip and every one-shot.
  void stop();
  /// Holds every sound of the source where it is; unPause() continues them.
  void pause();
  void unPause();
  /// Plays `oneShot` once at volume × volumeScale, overlapping whatever already plays.
  void playOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1);
  /// True while the main clip or any one-shot is sounding (paused sounds do not count).
  bool isPlaying() const;
  /// Seconds into the main clip (0 when it is not playing).
  float time() const;
  /// Moves the main clip to `seconds` into it (clamped to its length).
  void setTime(float seconds);
  /// Sounds not yet finished: the main clip and the one-shots.
  int voiceCount() const;

  /// Plays `sound` once as a free-standing positional sound at `position` (world metres); it
  /// belongs to the AudioSystem, so it outlives whoever asked for it.
  static void playClipAtPoint(const AssetRef<AudioClip>& sound, Vec3 position, float volume = 1);
  /// The object's own source as its template placed it (its distances are designer values), or a
  /// new flat one added when it has none.
  static AudioSource& placedOrAdded(SceneObject& object);

 private:
  friend class AudioSystem;
  /// Drops finished sounds; the main clip is kept while looping.
  void prune(double now);
  /// Sources enabled and active in some scene, in the order they became so.
  static std::vector<AudioSource*>& live();

  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
};

}  // namespace eng
