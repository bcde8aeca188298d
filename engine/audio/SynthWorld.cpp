/*
 * Makes footsteps, door sounds, pickups, interface sounds and the wave jingles. Most recipes layer
 * bursts and tones into a Sound and finish it, while the doors also use creak, which computes
 * samples one at a time and adds them directly. Walking and running share one step function, and
 * the three jingles share a drum hit. worldRecipes() gives out the table that ties these functions
 * to clip names.
 */
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRecipes.h"

namespace eng::synth {

namespace {

using K = Biquad::Kind;

// The shared footstep. Variants are 60 Hz apart and the random shift is at most 30, so
// neighbouring takes do not cross: walking variant 0 lies in 370 to 430 and variant 1 in 430 to
// 490.
std::shared_ptr<AudioClip> step(const std::string& name, Noise& n, int variant, bool running) {
  Sound s(0.2);
  const float body = (running ? 600.0f : 400.0f) + 60.0f * variant + n.range(-30, 30);
  burst(s, n, {.length = 0.1, .attack = 0.002f, .tau = 0.03f, .hz = body, .q = 1.2f});
  burst(s, n, {.length = 0.06, .tau = 0.015f, .gain = running ? 0.25f : 0.15f, .filter = K::HighPass, .hz = 3000});
  // The second contact of the foot comes 0.035 s after the first for variant 0 and 0.065 for
  // variant 3, at 1.7 times the body frequency. It ends by 0.145, inside the 0.2 s Sound.
  burst(s, n, {.start = 0.035 + 0.01 * variant, .length = 0.08, .attack = 0.002f, .tau = 0.02f, .gain = 0.4f,
               .hz = body * 1.7f});
  return s.finish(name, running ? 0.6f : 0.45f);
}

// The table stores plain function pointers of type Recipe, which have no running parameter, so
// these two wrappers supply it.
std::shared_ptr<AudioClip> walkStep(const std::string& name, Noise& n, int variant) { return step(name, n, variant, false); }
std::shared_ptr<AudioClip> runStep(const std::string& name, Noise& n, int variant) { return step(name, n, variant, true); }

std::shared_ptr<AudioClip> jump(const std::string& name, Noise& n, int) {
  Sound s(0.26);
  burst(s, n, {.length = 0.25, .attack = 0.03f, .tau = 0.08f, .release = 0.05f, .gain = 0.5f, .filter = K::BandPass,
               .hz = 800, .endHz = 2000, .q = 1});
  burst(s, n, {.length = 0.08, .tau = 0.02f, .gain = 0.6f, .hz = 300});
  return s.finish(name, 0.5f);
}

std::shared_ptr<AudioClip> land(const std::string& name, Noise& n, int) {
  Sound s(0.32);
  burst(s, n, {.length = 0.2, .tau = 0.05f, .gain = 1.2f, .hz = 250});
  tone(s, {.length = 0.2, .hz = 90, .endHz = 50, .tau = 0.05f, .gain = 0.8f});
  burst(s, n, {.length = 0.1, .tau = 0.03f, .gain = 0.2f, .filter = K::HighPass, .hz = 2500});
  // A softer second thud 0.05 s later, so the landing is heard as two contacts.
  burst(s, n, {.start = 0.05, .length = 0.12, .tau = 0.03f, .gain = 0.5f, .hz = 500});
  return s.finish(name, 0.7f);
}

// A hinge creak: stick-slip pulses whose rate wanders, rung through the wood's resonances.
void creak(Sound& s, Noise& n, double at, double length, float fromRate, float toRate) {
  // These filters carry their ringing from one sample to the next, so they must live outside the
  // loop. Being local, they start fresh for each creak.
  Biquad wood1(K::BandPass, 700, 12), wood2(K::BandPass, 1500, 10), wood3(K::BandPass, 2300, 8);
  const long first = std::lround(at * kRate);
  const long count = std::lround(length * kRate);
  double next = 0;
  // A length of zero gives a count of zero, so the loop is skipped and the division by length is
  // never reached.
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = t / length;
    float pulse = 0;
    // Fires for a single sample, then schedules the next pulse. The first comes at t = 0 because
    // next starts at 0.
    if (t >= next) {
      pulse = 1;
      // A straight ramp between the two rates plus a wobble of up to 8 pulses a second. For 25 to
      // 55 at the halfway point that is 40 - 7.8, about 32 a second, or a gap near 31 ms. Both
      // rates must stay above 8: at zero or below, next would not move ahead sensibly and the
      // pulses would lose their spacing.
      const double rate = fromRate + (toRate - fromRate) * u + 8 * std::sin(u * 9.0);
      next = t + (1 + 0.15 * n.white()) / rate;
    }
    // Half a sine wave: zero at the start, one in the middle and back near zero at the end. It is
    // applied after the filters so that their ringing fades too and is not cut off with a click.
    const float env = static_cast<float>(std::sin(3.14159265 * u));
    s.add(first + i, (wood1(pulse) + 0.6f * wood2(pulse) + 0.3f * wood3(pulse)) * env * 6);
  }
}

std::shared_ptr<AudioClip> doorOpen(const std::string& name, Noise& n, int) {
  Sound s(1.15);
  burst(s, n, {.length = 0.02, .tau = 0.006f, .gain = 0.6f, .filter = K::BandPass, .hz = 3000, .q = 5});
  // Starts after the latch click and ends at 1.08, with the pulses speeding up as the door swings.
  creak(s, n, 0.08, 1.0, 25, 55);
  s.drive(1.5f);
  return s.finish(name, 0.6f);
}

std::shared_ptr<AudioClip> doorClose(const std::string& name, Noise& n, int) {
  Sound s(0.65);
  // Slows from 50 to 30 pulses a second and stops at 0.28, just before the slam at 0.3. The latch
  // follows at 0.32; moving one of these means moving the others.
  creak(s, n, 0, 0.28, 50, 30);
  burst(s, n, {.start = 0.3, .length = 0.3, .tau = 0.08f, .gain = 1.3f, .hz = 200});
  tone(s, {.start = 0.3, .length = 0.25, .hz = 80, .endHz = 55, .tau = 0.07f, .gain = 0.8f});
  burst(s, n, {.start = 0.32, .length = 0.03, .tau = 0.008f, .gain = 0.5f, .filter = K::BandPass, .hz = 3000, .q = 5});
  return s.finish(name, 0.8f);
}

std::shared_ptr<AudioClip> doorLocked(const std::string& name, Noise& n, int) {
  Sound s(0.35);
  for (double at : {0.0, 0.07, 0.14}) {
    burst(s, n, {.start = at, .length = 0.03, .tau = 0.01f, .filter = K::BandPass, .hz = 2200, .q = 4});
    tone(s, {.start = at, .length = 0.05, .hz = 1200, .wave = Wave::Triangle, .tau = 0.015f, .gain = 0.3f});
  }
  // Lands 0.01 s after the last rattle, so the two merge into a final thud of the door against its
  // frame.
  burst(s, n, {.start = 0.15, .length = 0.1, .tau = 0.02f, .gain = 0.8f, .hz = 600});
  return s.finish(name, 0.6f);
}

std::shared_ptr<AudioClip> pickup(const std::string& name, Noise&, int) {
  Sound s(0.48);
  tone(s, {.length = 0.15, .hz = noteHz(81), .wave = Wave::Triangle, .tau = 0.08f, .release = 0.03f});
  // Note 88 is a fifth above 81, about 1319 after 880 Hz, and enters while the first still rings.
  // Note 100 adds a faint octave on top.
  tone(s, {.start = 0.08, .length = 0.38, .hz = noteHz(88), .wave = Wave::Triangle, .tau = 0.12f, .release = 0.05f});
  tone(s, {.start = 0.08, .length = 0.3, .hz = noteHz(100), .tau = 0.08f, .release = 0.05f, .gain = 0.15f});
  return s.finish(name, 0.55f);
}

std::shared_ptr<AudioClip> uiClick(const std::string& name, Noise& n, int) {
  Sound s(0.06);
  tone(s, {.length = 0.05, .hz = 1800, .tau = 0.008f});
  burst(s, n, {.length = 0.003, .tau = 0.001f, .gain = 0.3f, .filter = K::HighPass, .hz = 4000});
  return s.finish(name, 0.45f);
}

std::shared_ptr<AudioClip> uiHover(const std::string& name, Noise&, int) {
  Sound s(0.07);
  tone(s, {.length = 0.06, .hz = 2400, .attack = 0.004f, .tau = 0.015f, .gain = 0.5f});
  return s.finish(name, 0.25f);
}

std::shared_ptr<AudioClip> beep(const std::string& name, Noise&, int) {
  Sound s(0.2);
  tone(s, {.length = 0.15, .hz = 1000, .wave = Wave::Square, .release = 0.01f, .lowPass = 3000});
  return s.finish(name, 0.35f);
}

// Shared by the wave jingles. The noise is half as loud as the tone, so one gain scales the whole
// hit without changing its balance.
void drum(Sound& s, Noise& n, double at, float gain) {
  tone(s, {.start = at, .length = 0.35, .hz = 70, .endHz = 40, .tau = 0.12f, .gain = gain});
  burst(s, n, {.start = at, .length = 0.2, .tau = 0.05f, .gain = gain * 0.5f, .hz = 300});
}

std::shared_ptr<AudioClip> waveStart(const std::string& name, Noise& n, int) {
  Sound s(1.4);
  drum(s, n, 0, 1);
  for (int midi : {45, 52})  // a low horn fifth
    tone(s, {.length = 1.3, .hz = noteHz(midi), .wave = Wave::Saw, .attack = 0.05f, .tau = 0.8f, .release = 0.2f,
             .gain = 0.4f, .lowPass = 800});
  return s.finish(name, 0.8f);
}

std::shared_ptr<AudioClip> waveEnd(const std::string& name, Noise& n, int) {
  Sound s(1.0);
  drum(s, n, 0, 0.6f);
  tone(s, {.length = 0.4, .hz = noteHz(76), .wave = Wave::Triangle, .tau = 0.2f, .release = 0.05f, .gain = 0.6f});
  // Steps down a fifth from note 76 to 69, about 659 to 440 Hz, entering 0.1 s before the first
  // note ends.
  tone(s, {.start = 0.3, .length = 0.65, .hz = noteHz(69), .wave = Wave::Triangle, .tau = 0.3f, .release = 0.1f,
           .gain = 0.6f});
  return s.finish(name, 0.6f);
}

std::shared_ptr<AudioClip> waveFinish(const std::string& name, Noise& n, int) {
  Sound s(1.6);
  drum(s, n, 0, 0.8f);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    // The first three notes of this rising C major chord last 0.3 s but start 0.12 apart, so they
    // overlap. The last starts at 0.36, is held for 1.1 s with vibrato and ends at 1.46, inside
    // the 1.6 s Sound.
    const bool last = i == 3;
    tone(s, {.start = 0.12 * i, .length = last ? 1.1 : 0.3, .hz = noteHz(notes[i]), .wave = Wave::Triangle,
             .tau = last ? 0.5f : 0.15f, .release = 0.1f, .gain = 0.5f, .vibratoHz = 5, .vibratoDepth = last ? 0.004f : 0});
  }
  return s.finish(name, 0.7f);
}

// footstep_1 to footstep_4 pass variants 0 to 3, as do the running ones. A fifth take would start
// its second contact at 0.075 and still fit in the Sound.
const RecipeEntry kWorld[] = {
    {"footstep_1", walkStep, 0},     {"footstep_2", walkStep, 1},     {"footstep_3", walkStep, 2},
    {"footstep_4", walkStep, 3},     {"footstep_run_1", runStep, 0},  {"footstep_run_2", runStep, 1},
    {"footstep_run_3", runStep, 2},  {"footstep_run_4", runStep, 3},  {"jump", jump},
    {"land", land},                  {"door_open", doorOpen},         {"door_close", doorClose},
    {"door_locked", doorLocked},     {"pickup", pickup},              {"ui_click", uiClick},
    {"ui_hover", uiHover},           {"beep", beep},                  {"wave_start", waveStart},
    {"wave_end", waveEnd},           {"wave_finish", waveFinish},
};

}  // namespace

std::span<const RecipeEntry> worldRecipes() { return kWorld; }

}  // namespace eng::synth
