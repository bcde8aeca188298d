/*
 * Renders shaped events into a float buffer and turns it into a clip. tone(), burst() and vocal()
 * work sample by sample, shape an oscillator or noise with filters and an envelope, and add the
 * result to a Sound, so events may overlap. echo() and drive() act on what has been added so far,
 * so their place among the events changes the result; finish() scales a copy into the clip. Events
 * that share a Noise advance the same state, so reordering them changes the samples too.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Digest.h"

namespace eng::synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Linear attack, exponential decay and linear release at t seconds into a note of `length`.
float envelope(double t, double length, float attack, float tau, float release) {
  float e = 1;
  if (attack > 0 && t < attack) e *= static_cast<float>(t / attack);
  // Decay counts from the end of the attack: with attack 0.01 and tau 0.05, t = 0.06 gives
  // exp(-1), about 0.37.
  if (tau > 0) e *= static_cast<float>(std::exp(-(t - std::min<double>(t, attack)) / tau));
  const double left = length - t;
  if (release > 0 && left < release) e *= static_cast<float>(std::max(0.0, left / release));
  return e;
}

// Exponential glide from a to b (b == 0: no glide) at fraction u.
float glide(float a, float b, double u) {
  // Equal steps of u give equal pitch ratios: a glide from 440 to 110 is at 220 halfway.
  if (b <= 0 || a <= 0) return a;
  return static_cast<float>(a * std::pow(b / a, u));
}

float lerp(float a, float b, double u) { return static_cast<float>(a + (b - a) * u); }

}  // namespace

// Xorshift would stay at 0 forever if its state were 0.
Noise::Noise(std::uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

float Noise::white() {
  s_ ^= s_ << 13;
  s_ ^= s_ >> 7;
  s_ ^= s_ << 17;
  // The top 53 bits, scaled by 2 / 2^53, cover 0 to 2 before 1 is taken off.
  return static_cast<float>((s_ >> 11) * (2.0 / 9007199254740992.0) - 1.0);
}

float Noise::range(float lo, float hi) { return lo + (hi - lo) * (white() * 0.5f + 0.5f); }

std::uint64_t seedOf(std::string_view text) {
  Digest64 h;
  h.mix(text.data(), text.size());
  return h.value();
}

Biquad::Biquad(Kind kind, float hz, float q) : kind_(kind) { tune(hz, q); }

void Biquad::tune(float hz, float q) {
  // The upper limit, 9922.5 Hz, stays below half the sample rate, where the filter design breaks
  // down.
  hz = std::clamp(hz, 10.0f, kRate * 0.45f);
  const double w = kTwoPi * hz / kRate;
  const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05f));
  const double c = std::cos(w);
  const double a0 = 1 + alpha;
  double b0, b1, b2;
  switch (kind_) {
    case Kind::LowPass: b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; break;
    case Kind::HighPass: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; break;
    default: b0 = alpha; b1 = 0; b2 = -alpha; break;
  }
  b0_ = static_cast<float>(b0 / a0);
  b1_ = static_cast<float>(b1 / a0);
  b2_ = static_cast<float>(b2 / a0);
  a1_ = static_cast<float>(-2 * c / a0);
  a2_ = static_cast<float>((1 - alpha) / a0);
}

float Biquad::operator()(float x) {
  // The history holds plain inputs and outputs, independent of the coefficients, so tune() can
  // change the filter mid-sound.
  const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

float wave(Wave w, double phase) {
  const double p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * p));
    case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Wave::Saw: return static_cast<float>(2 * p - 1);
    case Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
  }
  return 0;
}

// Holds at least one frame, so the modulo in add() can't divide by zero.
Sound::Sound(double seconds, int channels, bool loop)
    : frames_(std::max(1, static_cast<int>(std::lround(seconds * kRate)))), channels_(channels), loop_(loop) {
  data_.assign(static_cast<std::size_t>(frames_) * channels_, 0.0f);
}

void Sound::add(long i, float v, float pan) {
  if (loop_) {
    // In a loop of 100 frames, -5 % 100 is -5 and becomes 95.
    i %= frames_;
    if (i < 0) i += frames_;
  } else if (i < 0 || i >= frames_) {
    return;
  }
  if (channels_ == 1) {
    data_[static_cast<std::size_t>(i)] += v;
    return;
  }
  // Maps pan to 0 to 90 degrees: -1 is left only, 0 gives both sides about 0.707, 1 is right only.
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * (kTwoPi / 8);
  data_[static_cast<std::size_t>(i) * 2] += static_cast<float>(v * std::cos(angle));
  data_[static_cast<std::size_t>(i) * 2 + 1] += static_cast<float>(v * std::sin(angle));
}

void Sound::echo(double delay, float feedback, int taps) {
  // Counted in samples, a multiple of the channel count, so a repeat stays on its own side.
  const long step = std::lround(delay * kRate) * channels_;
  if (step <= 0) return;
  // Repeats are taken from this copy; reading data_ would echo the echoes.
  std::vector<float> dry = data_;
  float g = 1;
  for (int k = 1; k <= taps; ++k) {
    g *= feedback;
    float smooth = 0;  // each repeat is darker: a one-pole low-pass over the dry sound
    for (std::size_t i = 0; i < dry.size(); ++i) {
      smooth += (dry[i] - smooth) * (0.5f / k);
      long j = static_cast<long>(i) + step * k;
      if (loop_) j %= static_cast<long>(data_.size());
      if (j < static_cast<long>(data_.size())) data_[static_cast<std::size_t>(j)] += smooth * g;
    }
  }
}

void Sound::drive(float amount) {
  if (amount <= 0) return;
  for (float& v : data_) v = std::tanh(v * amount);
}

std::shared_ptr<AudioClip> Sound::finish(std::string name, float peak) const {
  float top = 0;
  for (float v : data_) top = std::max(top, std::fabs(v));
  std::vector<float> out = data_;
  if (top > 0) {
    const float k = peak / top;
    for (float& v : out) v *= k;
  }
  if (!loop_) {  // whatever an echo or tail left at the very end fades out instead of clicking
    // At most 220 frames, about 10 ms. i = 0 is the last frame and becomes 0. Loops skip this, as
    // it would cut a dip into the seam.
    const int fade = std::min(frames_, kRate / 100);
    for (int i = 0; i < fade; ++i)
      for (int c = 0; c < channels_; ++c)
        out[static_cast<std::size_t>(frames_ - 1 - i) * channels_ + c] *= static_cast<float>(i) / fade;
  }
  return AudioClip::fromFloats(std::move(name), channels_, kRate, out);
}

void tone(Sound& s, const Tone& t) {
  const long first = std::lround(t.start * kRate);
  const long count = std::lround(t.length * kRate);
  // Summing the phase keeps the wave continuous while glide and vibrato change the pitch.
  double phase = 0;
  Biquad filter(Biquad::Kind::LowPass, t.lowPass > 0 ? t.lowPass : 1000);
  for (long i = 0; i < count; ++i) {
    const double time = static_cast<double>(i) / kRate;
    const double u = static_cast<double>(i) / std::max(1L, count);
    float hz = glide(t.hz, t.endHz, u);
    if (t.vibratoDepth > 0) hz *= 1 + t.vibratoDepth * static_cast<float>(std::sin(kTwoPi * t.vibratoHz * time));
    phase += hz / kRate;
    float v = wave(t.wave, phase);
    if (t.lowPass > 0) v = filter(v);
    s.add(first + i, v * t.gain * envelope(time, t.length, t.attack, t.tau, t.release), t.pan);
  }
}

void burst(Sound& s, Noise& n, const Burst& b) {
  const long first = std::lround(b.start * kRate);
  const long count = std::lround(b.length * kRate);
  Biquad filter(b.filter, b.hz, b.q);
  Biquad dcBlock(Biquad::Kind::HighPass, 30);  // integrated noise wanders; keep it centred
  float brown = 0;
  for (long i = 0; i < count; ++i) {
    const double time = static_cast<double>(i) / kRate;
    const double u = static_cast<double>(i) / std::max(1L, count);
    // Retuned every 32 samples, about 1.5 ms, as each tune() costs a sine and a cosine.
    if (b.endHz > 0 && (i & 31) == 0) filter.tune(glide(b.hz, b.endHz, u), b.q);
    float x = n.white();
    if (b.brown) {
      // The 0.995 leak bounds the sum: a steady input of 1 settles at 0.0199 / 0.005 = 3.98.
      brown = (brown + 0.02f * x) * 0.995f;
      x = dcBlock(brown * 8);
    }
    s.add(first + i, filter(x) * b.gain * envelope(time, b.length, b.attack, b.tau, b.release), b.pan);
  }
}

void vocal(Sound& s, Noise& n, const Vocal& v) {
  const long first = std::lround(v.start * kRate);
  const long count = std::lround(v.length * kRate);
  Biquad formant1(Biquad::Kind::BandPass, v.f1, 6);
  Biquad formant2(Biquad::Kind::BandPass, v.f2, 8);
  Biquad body(Biquad::Kind::LowPass, 3500);
  double phase = 0;
  float wander = 0;
  for (long i = 0; i < count; ++i) {
    const double time = static_cast<double>(i) / kRate;
    const double u = static_cast<double>(i) / std::max(1L, count);
    if ((i & 31) == 0) {
      formant1.tune(v.endF1 > 0 ? lerp(v.f1, v.endF1, u) : v.f1, 6);
      formant2.tune(v.endF2 > 0 ? lerp(v.f2, v.endF2, u) : v.f2, 8);
      // Smoothed noise, moved every 32 samples, so the pitch drifts rather than jumps.
      wander += (n.white() - wander) * 0.05f;
    }
    phase += glide(v.hz, v.endHz, u) * (1 + v.jitter * wander) / kRate;
    // Noise is drawn even when breath is 0, so the sequence doesn't shift with that setting.
    const float source = wave(Wave::Saw, phase) * (1 - v.breath) + n.white() * v.breath;
    float y = body(formant1(source) * 1.0f + formant2(source) * 0.6f + source * 0.08f);
    // A rough of 0.4 swings the level between 0.6 and 1.
    if (v.rough > 0) y *= 1 - v.rough * (0.5f + 0.5f * static_cast<float>(std::sin(kTwoPi * v.roughHz * time)));
    s.add(first + i, y * v.gain * envelope(time, v.length, v.attack, v.tau, v.release), v.pan);
  }
}

}  // namespace eng::synth
