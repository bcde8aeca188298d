/*
 * Composes the menu and level loops note by note from small chord tables. The outer loop of each
 * piece walks four chords or bars, works out start times in seconds from the beat length, and adds
 * tones and noise bursts to one shared Sound that finish turns into a clip. Changing a beat
 * constant moves the starts derived from it, but many note lengths are fixed and would need
 * adjusting too. The MIDI to frequency conversion used by the other recipes is also defined here.
 */
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRecipes.h"

namespace eng::synth {

namespace {

using K = Biquad::Kind;

struct Chord {
  int root;        // MIDI note of the bass
  int notes[3];    // MIDI notes of the pad
};

// Three slightly detuned saws spread across the stereo field, darkened.
void pad(Sound& s, double at, double length, int midi, float gain, float cutoff) {
  // Indexed together with pans, so the flat and sharp copies sit on opposite sides. At 440 Hz they
  // sound at about 438.2 and 441.8, which beat slowly against the middle one.
  const float detune[] = {0.996f, 1.0f, 1.004f};
  const float pans[] = {-0.5f, 0.0f, 0.5f};
  for (int k = 0; k < 3; ++k)
    tone(s, {.start = at, .length = length, .hz = noteHz(midi) * detune[k], .wave = Wave::Saw, .attack = 1.2f,
             .release = 1.5f, .gain = gain, .pan = pans[k], .lowPass = cutoff});
}

void bell(Sound& s, double at, int midi, float gain, float pan) {
  tone(s, {.start = at, .length = 1.5, .hz = noteHz(midi), .tau = 0.6f, .release = 0.2f, .gain = gain, .pan = pan});
  // An overtone one octave up, at 0.3 of the gain and with a shorter decay, so the strike is
  // bright and the ring mellows.
  tone(s, {.start = at, .length = 0.8, .hz = noteHz(midi) * 2, .tau = 0.25f, .release = 0.2f, .gain = gain * 0.3f,
           .pan = pan});
}

// Slow, dark and calm: A minor, F, D minor, E at 60 beats a minute with a soft bell arpeggio.
std::shared_ptr<AudioClip> menuMusic(const std::string& name, Noise& n, int) {
  // Four beats of one second, so the four chords fill 16 s.
  constexpr double kChord = 4.0;
  const Chord chords[] = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {38, {57, 62, 65}}, {40, {56, 59, 64}}};
  Sound s(kChord * 4, 2, true);
  // Indices into the notes of a chord, not pitches. Eight steps of 0.5 s fill one chord, and
  // values must stay within 0 to 2.
  const int order[] = {0, 1, 2, 1, 0, 2, 1, 2};
  for (int c = 0; c < 4; ++c) {
    const double at = c * kChord;
    // Pads run 1.5 s past their chord so that they fade while the next ones swell. The last set
    // starts at 12 and reaches 17.5, beyond the 16 s length.
    for (int midi : chords[c].notes) pad(s, at, kChord + 1.5, midi, 0.12f, 900);
    tone(s, {.start = at, .length = kChord, .hz = noteHz(chords[c].root), .wave = Wave::Triangle, .attack = 0.05f,
             .tau = 2.5f, .release = 0.5f, .gain = 0.45f});
    for (int k = 0; k < 8; ++k)
      bell(s, at + 0.5 * k, chords[c].notes[order[k]] + 12, 0.09f, (k % 2) ? 0.5f : -0.5f);
  }
  // Grains last 4 s but start every 2 s, so one falls during its 2 s release while the next rises.
  // Eight of them step through exactly 16 s; changing the count or spacing would break the match
  // with the loop.
  for (int g = 0; g < 8; ++g)  // wind: overlapping windowed grains keep a steady level across the loop
    burst(s, n, {.start = 2.0 * g, .length = 4.0, .attack = 2.0f, .tau = 0, .release = 2.0f, .gain = 0.08f,
                 .pan = n.range(-0.6f, 0.6f), .filter = K::BandPass, .hz = 400, .endHz = 700, .q = 0.8f});
  return s.finish(name, 0.7f);
}

// Tense and driving: an eighth-note bass pulse, kick, snare and hats at 100 beats a minute.
std::shared_ptr<AudioClip> levelMusic(const std::string& name, Noise& n, int) {
  // 60 s divided by 100 beats, which makes an eighth note 0.3 s, a bar 2.4 s and the loop 9.6 s.
  constexpr double kBeat = 0.6;
  constexpr double kBar = kBeat * 4;
  const Chord bars[] = {{33, {45, 52, 57}}, {33, {45, 52, 57}}, {29, {41, 48, 53}}, {28, {40, 47, 52}}};
  const int motif[] = {76, 77, 76, 75};
  Sound s(kBar * 4, 2, true);
  for (int b = 0; b < 4; ++b) {
    const double bar = b * kBar;
    for (int e = 0; e < 8; ++e) {
      const double at = bar + e * kBeat / 2;
      const bool onBeat = e % 2 == 0;
      // The eighth pulse jumps an octave to lead into the next bar, for example from note 33 to
      // 45, or 55 to 110 Hz. At 0.28 s the notes stop just short of the 0.3 s spacing and stay
      // separate.
      tone(s, {.start = at, .length = 0.28, .hz = noteHz(bars[b].root + (e == 7 ? 12 : 0)), .wave = Wave::Saw,
               .attack = 0.003f, .tau = 0.12f, .release = 0.02f, .gain = onBeat ? 0.4f : 0.3f, .lowPass = 500});
      if (!onBeat)
        burst(s, n, {.start = at, .length = 0.08, .tau = 0.02f, .gain = 0.12f, .pan = 0.3f, .filter = K::HighPass,
                     .hz = 7000});
    }
    for (int beat : {0, 2}) {
      const double at = bar + beat * kBeat;
      tone(s, {.start = at, .length = 0.3, .hz = 110, .endHz = 42, .tau = 0.12f, .gain = 0.9f});
      burst(s, n, {.start = at, .length = 0.05, .tau = 0.02f, .gain = 0.3f, .hz = 200});
    }
    for (int beat : {1, 3}) {
      const double at = bar + beat * kBeat;
      burst(s, n, {.start = at, .length = 0.25, .tau = 0.07f, .gain = 0.35f, .pan = -0.1f, .filter = K::BandPass,
                   .hz = 1800, .q = 0.8f});
      tone(s, {.start = at, .length = 0.12, .hz = 190, .wave = Wave::Triangle, .tau = 0.05f, .gain = 0.2f});
    }
    // These held notes last 0.6 s longer than the bar, matching their release, so they cover the
    // change of chord.
    for (int k = 0; k < 2; ++k)
      tone(s, {.start = bar, .length = kBar + 0.6, .hz = noteHz(bars[b].notes[k]), .wave = Wave::Saw, .attack = 0.3f,
               .release = 0.6f, .gain = 0.1f, .pan = k ? 0.3f : -0.3f, .lowPass = 700});
    tone(s, {.start = bar, .length = 2.0, .hz = noteHz(motif[b]), .attack = 0.01f, .tau = 0.9f, .release = 0.3f,
             .gain = 0.12f, .pan = 0.2f, .vibratoHz = 5, .vibratoDepth = 0.003f});
  }
  return s.finish(name, 0.7f);
}

const RecipeEntry kMusic[] = {
    {"music_menu", menuMusic},
    {"music_level", levelMusic},
};

}  // namespace

std::span<const RecipeEntry> musicRecipes() { return kMusic; }

float noteHz(int midi) { return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0)); }

}  // namespace eng::synth
