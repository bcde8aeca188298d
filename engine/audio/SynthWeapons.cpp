/*
 * Synthesises gunshots, explosions, reload parts and melee sounds from short noise bursts and
 * falling tones. Most of the guns fill in a Shot and share shot(), which mixes the layers and
 * returns an unfinished Sound; the recipe then finishes it. The magazine sounds share helpers that
 * place their parts relative to a start time, so the full reload is assembled from the same pieces
 * as the single clips. weaponRecipes() exposes the named table.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRecipes.h"

namespace eng::synth {

namespace {

using K = Biquad::Kind;

// A gunshot: a bright crack, a filtered blast that darkens, a low thump and a room tail.
struct Shot {
  // The defaults are the pistol, which passes an empty Shot; the other guns override what differs.
  // Changing a default therefore also changes those guns that leave it out, such as the tail of
  // the rifle. Designated initialisers must follow the order of these members.
  float crack = 1, crackHz = 3000;
  float blastHz = 2500, blastEndHz = 600, blastTau = 0.05f;
  float thumpHz = 160, thumpEndHz = 55, thumpTau = 0.04f, thump = 0.9f;
  float tailTau = 0.12f, tail = 0.25f;
  double length = 0.45;
  float drive = 1.5f;
};

// Apart from the fixed 0.012 s crack, layer lengths are shares of p.length: at 0.45 s the blast
// gets 0.36, the thump 0.18 and the tail all of it. Returning the Sound before finish lets a
// caller add further processing, as sniper does.
Sound shot(Noise& n, const Shot& p) {
  Sound s(p.length);
  burst(s, n, {.length = 0.012, .tau = 0.003f, .gain = p.crack, .filter = K::HighPass, .hz = p.crackHz});
  burst(s, n, {.length = p.length * 0.8, .tau = p.blastTau, .gain = 1.2f, .hz = p.blastHz, .endHz = p.blastEndHz});
  tone(s, {.length = p.length * 0.4, .hz = p.thumpHz, .endHz = p.thumpEndHz, .tau = p.thumpTau, .gain = p.thump});
  burst(s, n, {.length = p.length, .attack = 0.005f, .tau = p.tailTau, .release = 0.05f, .gain = p.tail, .hz = 900});
  // Applied after the four layers, so that they are driven as one mix.
  s.drive(p.drive);
  return s;
}

std::shared_ptr<AudioClip> pistol(const std::string& name, Noise& n, int) {
  return shot(n, {}).finish(name, 0.95f);
}

std::shared_ptr<AudioClip> rifle(const std::string& name, Noise& n, int) {
  return shot(n, {.crack = 1.4f, .crackHz = 2000, .blastHz = 3500, .blastEndHz = 700, .blastTau = 0.06f,
                  .thumpHz = 130, .thumpEndHz = 50, .thumpTau = 0.06f, .tailTau = 0.18f, .length = 0.55, .drive = 2})
      .finish(name, 0.95f);
}

std::shared_ptr<AudioClip> shotgun(const std::string& name, Noise& n, int) {
  // Heavier than the pistol: a weaker crack, a thump falling from 90 to 38 Hz and slower decays.
  // crackHz is left at its default of 3000.
  return shot(n, {.crack = 0.7f, .blastHz = 1800, .blastEndHz = 400, .blastTau = 0.1f, .thumpHz = 90,
                  .thumpEndHz = 38, .thumpTau = 0.1f, .thump = 1.2f, .tailTau = 0.25f, .tail = 0.3f, .length = 0.75,
                  .drive = 2.5f})
      .finish(name, 0.97f);
}

std::shared_ptr<AudioClip> sniper(const std::string& name, Noise& n, int) {
  Sound s = shot(n, {.crack = 1.6f, .crackHz = 2500, .blastHz = 4000, .blastEndHz = 800, .thumpHz = 110,
                     .thumpEndHz = 40, .thumpTau = 0.08f, .tailTau = 0.2f, .length = 1.4, .drive = 2});
  // The echo has to come between shot() and finish, which is why the Sound is kept in a variable
  // here. The 1.4 s length, far beyond the other guns, leaves room for the repeats.
  s.echo(0.23, 0.35f, 3);
  return s.finish(name, 0.97f);
}

std::shared_ptr<AudioClip> rocket(const std::string& name, Noise& n, int) {
  Sound s(1.1);
  tone(s, {.length = 0.25, .hz = 80, .endHz = 40, .tau = 0.06f, .gain = 0.9f});
  burst(s, n, {.length = 0.03, .tau = 0.01f, .gain = 0.6f, .hz = 3000});
  // The exhaust swells over 0.06 s while its band climbs from 500 to 3000 Hz, so the launch thump
  // and crack come through first.
  burst(s, n, {.length = 1.0, .attack = 0.06f, .tau = 0.4f, .release = 0.2f, .gain = 1.4f, .filter = K::BandPass,
               .hz = 500, .endHz = 3000, .q = 1.2f});
  burst(s, n, {.length = 0.9, .attack = 0.03f, .tau = 0.3f, .release = 0.2f, .gain = 0.3f, .filter = K::HighPass,
               .hz = 4000});
  return s.finish(name, 0.9f);
}

std::shared_ptr<AudioClip> explosion(const std::string& name, Noise& n, int) {
  Sound s(2.4);
  burst(s, n, {.length = 0.5, .tau = 0.08f, .gain = 1.2f, .hz = 6000, .endHz = 800});
  burst(s, n, {.length = 2.3, .attack = 0.01f, .tau = 0.7f, .release = 0.4f, .gain = 1.5f, .hz = 300, .brown = true});
  tone(s, {.length = 1.0, .hz = 60, .endHz = 28, .tau = 0.35f, .release = 0.2f, .gain = 1.0f});
  for (int i = 0; i < 14; ++i) {  // falling debris
    // Maps white() to a start time: -1 gives 0.2, 0 gives 0.8 and 1 gives 1.4. The pieces are not
    // sorted and may overlap, which suits debris.
    const double at = 0.2 + (n.white() * 0.5 + 0.5) * 1.2;
    burst(s, n, {.start = at, .length = 0.03, .tau = 0.008f, .gain = n.range(0.05f, 0.2f), .filter = K::BandPass,
                 .hz = n.range(1500, 4000), .q = 2});
  }
  s.drive(2);
  // Follows drive so that the repeats are copies of the already driven blast; the other order
  // would drive the blast and its echoes together.
  s.echo(0.31, 0.25f, 2);
  return s.finish(name, 1.0f);
}

std::shared_ptr<AudioClip> dryFire(const std::string& name, Noise& n, int) {
  Sound s(0.12);
  burst(s, n, {.length = 0.006, .tau = 0.002f, .filter = K::HighPass, .hz = 2500});
  tone(s, {.length = 0.05, .hz = 2600, .tau = 0.012f, .gain = 0.5f});
  tone(s, {.start = 0.004, .length = 0.04, .hz = 1300, .wave = Wave::Square, .tau = 0.008f, .gain = 0.2f,
           .lowPass = 3000});
  return s.finish(name, 0.6f);
}

// A noise tick with a quieter triangle ring at 0.7 of its frequency, so a click at 3000 Hz rings
// at 2100. The ring lasts 0.05 s, so callers need that much room after `at`.
void click(Sound& s, Noise& n, double at, float hz, float gain) {
  burst(s, n, {.start = at, .length = 0.02, .tau = 0.004f, .gain = gain, .filter = K::BandPass, .hz = hz, .q = 3});
  tone(s, {.start = at, .length = 0.05, .hz = hz * 0.7f, .wave = Wave::Triangle, .tau = 0.015f, .gain = gain * 0.3f});
}

// The direction of the sweep carries the meaning: falling for a magazine leaving, rising for one
// going in. The attack is 0.3 of the length, which makes it a scrape instead of a hit.
void slide(Sound& s, Noise& n, double at, double length, float from, float to) {
  burst(s, n, {.start = at, .length = length, .attack = static_cast<float>(length * 0.3), .tau = 0.05f, .gain = 0.5f,
               .filter = K::BandPass, .hz = from, .endHz = to, .q = 2});
}

// Release click, scrape from 0.02 to 0.14, then a lower click at 0.15 as the magazine comes free.
// Offsets are relative to `at`, and the last ring ends at 0.2.
void magOutAt(Sound& s, Noise& n, double at) {
  click(s, n, at, 2400, 0.8f);
  slide(s, n, at + 0.02, 0.12, 1500, 900);
  click(s, n, at + 0.15, 1200, 0.9f);
}

// The scrape ends at 0.1, the magazine seats with a thud at 0.12 and the catch clicks at 0.14. The
// longest part ends 0.22 s after `at`.
void magInAt(Sound& s, Noise& n, double at) {
  slide(s, n, at, 0.1, 900, 1500);
  tone(s, {.start = at + 0.12, .length = 0.1, .hz = 600, .wave = Wave::Triangle, .tau = 0.03f, .gain = 0.6f});
  burst(s, n, {.start = at + 0.12, .length = 0.06, .tau = 0.015f, .gain = 1.2f, .hz = 3000});
  click(s, n, at + 0.14, 2800, 0.5f);
}

std::shared_ptr<AudioClip> magOut(const std::string& name, Noise& n, int) {
  Sound s(0.35);
  magOutAt(s, n, 0);
  return s.finish(name, 0.7f);
}

std::shared_ptr<AudioClip> magIn(const std::string& name, Noise& n, int) {
  Sound s(0.32);
  magInAt(s, n, 0);
  return s.finish(name, 0.8f);
}

std::shared_ptr<AudioClip> reload(const std::string& name, Noise& n, int) {
  Sound s(1.3);
  magOutAt(s, n, 0);
  // The removal is over by 0.2, so this start leaves about 0.35 s of silence for the hand to fetch
  // a new magazine. It ends at 0.77, before the bolt at 0.95.
  magInAt(s, n, 0.55);
  click(s, n, 0.95, 1800, 0.8f);  // the bolt back and home
  slide(s, n, 0.97, 0.07, 1200, 2000);
  // Lower and louder than the click at 0.95, so the bolt closing is the accent. Its ring ends at
  // 1.11, within the 1.3 s Sound.
  click(s, n, 1.06, 1500, 1.0f);
  return s.finish(name, 0.8f);
}

std::shared_ptr<AudioClip> weaponSwitch(const std::string& name, Noise& n, int) {
  Sound s(0.4);
  burst(s, n, {.length = 0.2, .attack = 0.05f, .tau = 0.08f, .gain = 0.5f, .filter = K::BandPass, .hz = 2500,
               .q = 0.8f});
  // Uneven gaps of 0.05 and 0.09 s sound like handling. The last click shares its start with the
  // ring below, and both must move together.
  for (double at : {0.08, 0.13, 0.22}) click(s, n, at, 3000, 0.4f);
  tone(s, {.start = 0.22, .length = 0.15, .hz = 1800, .wave = Wave::Triangle, .tau = 0.04f, .gain = 0.2f});
  return s.finish(name, 0.6f);
}

std::shared_ptr<AudioClip> meleeSwing(const std::string& name, Noise& n, int) {
  Sound s(0.32);
  // A rising band and a slow 0.1 s attack give the whoosh of something passing, without a sharp
  // start.
  burst(s, n, {.length = 0.3, .attack = 0.1f, .tau = 0.1f, .release = 0.08f, .filter = K::BandPass, .hz = 400,
               .endHz = 1800, .q = 1.5f});
  return s.finish(name, 0.6f);
}

std::shared_ptr<AudioClip> meleeHit(const std::string& name, Noise& n, int) {
  Sound s(0.3);
  tone(s, {.length = 0.2, .hz = 120, .endHz = 60, .tau = 0.05f});
  burst(s, n, {.length = 0.15, .tau = 0.04f, .hz = 1500});
  burst(s, n, {.length = 0.1, .tau = 0.02f, .gain = 0.6f, .filter = K::BandPass, .hz = 2500, .q = 1});
  s.drive(1.5f);
  return s.finish(name, 0.9f);
}

// A brass casing landing: two bright rings a little apart and a short tick.
std::shared_ptr<AudioClip> shellDrop(const std::string& name, Noise& n, int) {
  Sound s(0.3);
  burst(s, n, {.length = 0.004, .tau = 0.0015f, .gain = 0.5f, .filter = K::HighPass, .hz = 4000});
  tone(s, {.length = 0.18, .hz = 5200, .tau = 0.04f, .gain = 0.35f});
  // 7300 is about 1.4 times 5200, not a whole multiple, so the pair rings like metal instead of
  // fusing into one musical note.
  tone(s, {.length = 0.14, .hz = 7300, .tau = 0.025f, .gain = 0.2f});
  tone(s, {.start = 0.07, .length = 0.12, .hz = 4800, .tau = 0.03f, .gain = 0.18f});
  return s.finish(name, 0.5f);
}

std::shared_ptr<AudioClip> headshot(const std::string& name, Noise& n, int) {
  Sound s(0.65);
  burst(s, n, {.length = 0.12, .tau = 0.03f, .filter = K::BandPass, .hz = 1800, .q = 1});
  tone(s, {.length = 0.15, .hz = 140, .endHz = 70, .tau = 0.04f, .gain = 0.8f});
  // A bell-like cue over the impact: note 91 is about 1568 Hz and 98, a fifth above, about 2349.
  // It ends at 0.61 in a Sound of 0.65 s.
  tone(s, {.start = 0.01, .length = 0.6, .hz = noteHz(91), .tau = 0.25f, .release = 0.05f, .gain = 0.5f});
  tone(s, {.start = 0.01, .length = 0.4, .hz = noteHz(98), .tau = 0.15f, .release = 0.05f, .gain = 0.25f});
  return s.finish(name, 0.85f);
}

// No entry sets a variant, so all get 0, and the recipes leave that parameter unnamed.
const RecipeEntry kWeapons[] = {
    {"pistol_shot", pistol},   {"rifle_shot", rifle},       {"shotgun_shot", shotgun},
    {"sniper_shot", sniper},   {"rocket_launch", rocket},   {"explosion", explosion},
    {"dry_fire", dryFire},     {"mag_out", magOut},         {"mag_in", magIn},
    {"reload", reload},        {"weapon_switch", weaponSwitch}, {"melee_swing", meleeSwing},
    {"melee_hit", meleeHit},   {"headshot", headshot},      {"shell_drop", shellDrop},
};

}  // namespace

std::span<const RecipeEntry> weaponRecipes() { return kWeapons; }

}  // namespace eng::synth
