#pragma once
// The kit the synthesised clips are made with: seeded noise, oscillators, filters and a few
// shaped sound events rendered into a float buffer. Noise is seeded, so a clip comes out the
// same on every run.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class AudioClip;
}

namespace eng::synth {

/// Sample rate of every synthesised clip, in frames per second.
inline constexpr int kRate = 22050;

/// Seeded xorshift noise (never std distributions, whose output differs between libraries).
class Noise {
 public:
  /// Any seed; 0 is replaced by a fixed non-zero one.
  explicit Noise(std::uint64_t seed);
  /// Uniform in [-1, 1].
  float white();
  /// Uniform in [lo, hi].
  float range(float lo, float hi);

 private:
  std::uint64_t s_;
};

/// Seed derived from a text (FNV-1a), so each clip name has its own noise.
std::uint64_t seedOf(std::string_view text);

/// Second-order filter (low-pass, high-pass or band-pass) with its own state.
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };
  /// Cut-off or centre `hz`, resonance `q`.
  Biquad(Kind kind, float hz, float q = 0.707f);
  /// Moves the cut-off without resetting the state (sweeps).
  void tune(float hz, float q);
  /// Filters one sample.
  float operator()(float x);

 private:
  Kind kind_;
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Oscillator shapes.
enum class Wave { Sine, Triangle, Saw, Square };
/// Oscillator value at `phase` (in cycles), in [-1, 1].
float wave(Wave w, double phase);

/// A sound being built. A looping sound wraps what runs past its end onto its start, so that
/// note tails cross the loop point seamlessly; a one-shot drops it.
class Sound {
 public:
  /// `seconds` of silence, mono or stereo.
  Sound(double seconds, int channels = 1, bool loop = false);
  /// Length in frames.
  int frames() const { return frames_; }
  /// 1 or 2.
  int channels() const { return channels_; }
  /// Adds `v` at frame `i`, split over a stereo pair by constant-power `pan` in [-1, 1].
  void add(long i, float v, float pan = 0);
  /// Echoes the whole sound: `taps` copies every `delay` seconds, each `feedback` times quieter
  /// and a little darker.
  void echo(double delay, float feedback, int taps);
  /// Saturates softly (tanh); `amount` > 1 adds punch, levels are restored by finish().
  void drive(float amount);
  /// Scales the sound so its loudest sample is `peak` and makes the clip.
  std::shared_ptr<AudioClip> finish(std::string name, float peak) const;

 private:
  std::vector<float> data_;
  int frames_;
  int channels_;
  bool loop_;
};

/// An oscillator note with an attack ramp, an exponential decay and a release ramp.
struct Tone {
  double start = 0;      // seconds
  double length = 0.2;   // seconds
  float hz = 440;
  float endHz = 0;       // pitch glides (exponentially) to this; 0 keeps `hz`
  Wave wave = Wave::Sine;
  float attack = 0.002f;  // seconds
  float tau = 0;          // decay time constant in seconds; 0 holds the level
  float release = 0.005f; // fade at the end, seconds
  float gain = 1;
  float pan = 0;
  float lowPass = 0;      // cut-off in Hz, 0 for none
  float vibratoHz = 0;
  float vibratoDepth = 0;  // fraction of the pitch
};
/// Adds the note to the sound.
void tone(Sound& s, const Tone& t);

/// A burst of filtered noise; `brown` integrates it for a deep rumble.
struct Burst {
  double start = 0;
  double length = 0.1;
  float attack = 0.001f;
  float tau = 0.05f;
  float release = 0.005f;
  float gain = 1;
  float pan = 0;
  Biquad::Kind filter = Biquad::Kind::LowPass;
  float hz = 4000;
  float endHz = 0;  // the filter sweeps to this; 0 keeps `hz`
  float q = 0.707f;
  bool brown = false;
};
/// Adds the burst to the sound, drawing noise from `n`.
void burst(Sound& s, Noise& n, const Burst& b);

/// A voiced sound (grunt, groan, bark): a buzzing source through two moving formant filters,
/// with pitch jitter, breath noise and a rough amplitude flutter.
struct Vocal {
  double start = 0;
  double length = 0.5;
  float hz = 120;
  float endHz = 0;
  float jitter = 0.02f;  // random pitch wander, fraction
  float f1 = 700, f2 = 1200;          // formants at the start, Hz
  float endF1 = 0, endF2 = 0;         // formants at the end; 0 keeps them
  float breath = 0.1f;   // noise mixed into the source, 0..1
  float rough = 0;       // depth of the flutter, 0..1
  float roughHz = 30;
  float attack = 0.02f;
  float tau = 0;
  float release = 0.1f;
  float gain = 1;
  float pan = 0;
};
/// Adds the voiced sound, drawing jitter and breath from `n`.
void vocal(Sound& s, Noise& n, const Vocal& v);

}  // namespace eng::synth
