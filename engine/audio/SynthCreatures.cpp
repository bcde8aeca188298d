/*
 * Builds the player, zombie, dog and horror sounds from code instead of recordings. The table at
 * the end pairs clip names with recipe functions, and creatureRecipes() hands it out. A recipe
 * creates a Sound of a set length in seconds, mixes vocal, burst and tone layers into it, then
 * turns it into a clip with finish, so layers have to be in before that call. The Noise is passed
 * by reference through the layers, so adding or reordering random draws can change what later
 * layers get.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRecipes.h"

namespace eng::synth {

namespace {

using K = Biquad::Kind;

// The decay is tied to the length, so a breath of 0.18 s gets a tau of 0.072 s and keeps its shape
// when stretched. The cast is required: length is a double, and a braced initialiser rejects
// narrowing it to float.
void exhale(Sound& s, Noise& n, double at, double length, float gain) {
  burst(s, n, {.start = at, .length = length, .attack = 0.02f, .tau = static_cast<float>(length * 0.4),
               .release = 0.05f, .gain = gain, .filter = K::BandPass, .hz = 1500, .q = 0.7f});
}

// The voice, then a copy of it at `ratio` times the pitch and `gain` loudness.
void doubledVocal(Sound& s, Noise& n, const Vocal& v, float ratio, float gain) {
  vocal(s, n, v);
  Vocal second = v;
  // Start and end pitch are scaled together, so the copy glides in parallel with the first voice;
  // scaling one alone would make the interval drift.
  second.hz *= ratio;
  second.endHz *= ratio;
  // Replaces the gain copied from v instead of multiplying it, so the argument does not depend on
  // how loud the first voice was.
  second.gain = gain;
  vocal(s, n, second);
}

std::shared_ptr<AudioClip> playerHurt(const std::string& name, Noise& n, int variant) {
  Sound s(0.45);
  // Variants 0, 1 and 2 start at 130, 150 and 170 Hz and fall by a quarter, for example from 130
  // to 97.5.
  const float hz = 130.0f + 20.0f * variant;
  vocal(s, n, {.length = 0.32, .hz = hz, .endHz = hz * 0.75f, .f1 = 600.0f + 50.0f * variant, .f2 = 1100,
               .endF1 = 480, .endF2 = 900, .breath = 0.2f, .rough = 0.2f, .roughHz = 25, .attack = 0.01f,
               .release = 0.12f});
  // The breath begins at 0.25 while the voice still has 0.07 s to run, so the two overlap without
  // a gap. It ends at 0.43, inside the 0.45 s Sound.
  exhale(s, n, 0.25, 0.18, 0.15f);
  return s.finish(name, 0.8f);
}

std::shared_ptr<AudioClip> playerDeath(const std::string& name, Noise& n, int) {
  Sound s(1.6);
  vocal(s, n, {.length = 1.3, .hz = 170, .endHz = 75, .jitter = 0.04f, .f1 = 700, .f2 = 1150, .endF1 = 450,
               .endF2 = 800, .breath = 0.25f, .rough = 0.3f, .roughHz = 18, .attack = 0.02f, .release = 0.5f});
  // Overlaps the last 0.15 s of the voice and ends at 1.55, just before the Sound does.
  exhale(s, n, 1.15, 0.4, 0.2f);
  return s.finish(name, 0.85f);
}

std::shared_ptr<AudioClip> zombieGroan(const std::string& name, Noise& n, int variant) {
  // Takes last 1.6, 1.9 and 2.2 s. The Sound is made 0.1 s longer so the voice finishes before its
  // end; keep both derived from the same value.
  const double length = 1.6 + 0.3 * variant;
  Sound s(length + 0.1);
  const float hz = 85.0f + 10.0f * variant;
  // The variants differ in movement as well as pitch: f1 rises with the variant while endF1 drops.
  // Variant 0 goes from 500 to 700, variant 1 from 560 to 660, and variant 2 stays at 620.
  const Vocal v{.length = length, .hz = hz, .endHz = hz * 0.8f, .jitter = 0.08f, .f1 = 500.0f + 60.0f * variant,
                .f2 = 900, .endF1 = 700.0f - 40.0f * variant, .endF2 = 1100, .breath = 0.35f, .rough = 0.5f,
                .roughHz = 11.0f + 4.0f * variant, .attack = 0.25f, .release = 0.5f};
  doubledVocal(s, n, v, 1.013f, 0.5f);  // a second, slightly detuned throat makes it wetter
  return s.finish(name, 0.8f);
}

std::shared_ptr<AudioClip> zombieAttack(const std::string& name, Noise& n, int) {
  Sound s(0.8);
  vocal(s, n, {.length = 0.7, .hz = 190, .endHz = 140, .jitter = 0.1f, .f1 = 800, .f2 = 1400, .endF1 = 600,
               .endF2 = 1000, .breath = 0.4f, .rough = 0.6f, .roughHz = 35, .attack = 0.03f, .release = 0.2f});
  burst(s, n, {.length = 0.5, .attack = 0.02f, .tau = 0.2f, .release = 0.1f, .gain = 0.3f, .filter = K::BandPass,
               .hz = 2000, .q = 1});
  // Comes after both layers so that it acts on the voice and the hiss together.
  s.drive(1.5f);
  return s.finish(name, 0.85f);
}

std::shared_ptr<AudioClip> zombieHurt(const std::string& name, Noise& n, int) {
  Sound s(0.5);
  vocal(s, n, {.length = 0.45, .hz = 120, .endHz = 90, .jitter = 0.06f, .f1 = 600, .f2 = 1000, .breath = 0.3f,
               .rough = 0.4f, .roughHz = 20, .attack = 0.01f, .release = 0.15f});
  return s.finish(name, 0.8f);
}

std::shared_ptr<AudioClip> zombieDeath(const std::string& name, Noise& n, int) {
  Sound s(1.7);
  vocal(s, n, {.length = 1.5, .hz = 130, .endHz = 50, .jitter = 0.08f, .f1 = 650, .f2 = 1000, .endF1 = 400,
               .endF2 = 700, .breath = 0.3f, .rough = 0.7f, .roughHz = 22, .attack = 0.02f, .release = 0.6f});
  // This rumble starts under the voice at 0.6 and outlasts it, ending at 1.6 against 1.5, so the
  // clip closes on noise.
  burst(s, n, {.start = 0.6, .length = 1.0, .attack = 0.1f, .tau = 0.5f, .release = 0.2f, .gain = 0.3f, .hz = 500,
               .brown = true});
  return s.finish(name, 0.85f);
}

std::shared_ptr<AudioClip> zombieEating(const std::string& name, Noise& n, int) {
  Sound s(1.6);
  for (int i = 0; i < 9; ++i) {  // wet bites at uneven times
    // Slots are 0.16 s apart and the random shift is at most 0.05 s, so bites vary in spacing but
    // cannot swap places. The last starts by 1.38 and ends by 1.5, within the 1.6 s Sound.
    const double at = 0.05 + i * 0.16 + n.range(0, 0.05f);
    // Braced initialisers are evaluated left to right, so gain is drawn before hz. Swapping the
    // draws would change the clip made from a given seed.
    burst(s, n, {.start = at, .length = 0.12, .attack = 0.005f, .tau = 0.05f, .gain = n.range(0.5f, 1),
                 .filter = K::BandPass, .hz = n.range(600, 1200), .q = 2});
  }
  vocal(s, n, {.start = 0.3, .length = 0.9, .hz = 80, .endHz = 70, .jitter = 0.1f, .f1 = 450, .f2 = 850,
               .breath = 0.4f, .rough = 0.6f, .roughHz = 7, .attack = 0.2f, .release = 0.3f, .gain = 0.5f});
  return s.finish(name, 0.75f);
}

std::shared_ptr<AudioClip> scream(const std::string& name, Noise& n, int) {
  Sound s(1.1);
  const Vocal v{.length = 1.0, .hz = 520, .endHz = 430, .jitter = 0.05f, .f1 = 900, .f2 = 1500, .endF1 = 800,
                .endF2 = 1300, .breath = 0.15f, .rough = 0.15f, .roughHz = 8, .attack = 0.05f, .release = 0.4f};
  // The copy glides from 780 to 645 Hz, 1.5 times the 520 to 430 of the main voice.
  doubledVocal(s, n, v, 1.5f, 0.3f);  // a fifth above, for harshness
  return s.finish(name, 0.85f);
}

std::shared_ptr<AudioClip> jumpScare(const std::string& name, Noise& n, int) {
  Sound s(1.3);
  // Notes 57 and 58 are a semitone apart and 57 to 63 is six semitones, the tritone: about 220,
  // 233 and 311 Hz.
  for (int midi : {57, 58, 63})  // a cluster with a tritone: harsh on purpose
    tone(s, {.length = 1.2, .hz = noteHz(midi), .wave = Wave::Saw, .attack = 0.005f, .tau = 0.5f, .release = 0.2f,
             .gain = 0.5f, .lowPass = 3000});
  burst(s, n, {.length = 0.8, .tau = 0.2f, .gain = 0.4f, .filter = K::HighPass, .hz = 3000});
  tone(s, {.length = 0.4, .hz = 60, .endHz = 30, .tau = 0.12f, .gain = 1.0f});
  return s.finish(name, 0.95f);
}

std::shared_ptr<AudioClip> dogBark(const std::string& name, Noise& n, int) {
  Sound s(0.32);
  vocal(s, n, {.length = 0.18, .hz = 420, .endHz = 260, .jitter = 0.03f, .f1 = 900, .f2 = 1800, .endF1 = 700,
               .endF2 = 1400, .breath = 0.25f, .rough = 0.2f, .roughHz = 40, .attack = 0.005f, .release = 0.08f});
  burst(s, n, {.length = 0.1, .tau = 0.05f, .gain = 0.3f, .filter = K::BandPass, .hz = 1200, .q = 1});
  return s.finish(name, 0.85f);
}

std::shared_ptr<AudioClip> dogBite(const std::string& name, Noise& n, int) {
  Sound s(0.4);
  burst(s, n, {.length = 0.02, .tau = 0.004f, .filter = K::HighPass, .hz = 2500});
  tone(s, {.length = 0.05, .hz = 300, .wave = Wave::Triangle, .tau = 0.01f, .gain = 0.5f});
  // The growl waits 0.03 s so that the snap of the teeth, a 0.02 s burst, is heard first.
  vocal(s, n, {.start = 0.03, .length = 0.3, .hz = 110, .jitter = 0.1f, .f1 = 500, .f2 = 900, .breath = 0.5f,
               .rough = 0.8f, .roughHz = 45, .attack = 0.02f, .release = 0.1f, .gain = 1.2f});
  return s.finish(name, 0.85f);
}

// The player's spoken lines: two voiced syllables, the second higher after a kill (a cheer),
// lower after a pickup (a satisfied "got it").
std::shared_ptr<AudioClip> playerLine(const std::string& name, Noise& n, float firstHz, float secondHz, float f1,
                                      float f2) {
  Sound s(0.75);
  // This syllable ends at 0.22, which leaves a pause of 0.08 s before the second starts at 0.3.
  // The second ends at 0.64, so the 0.75 s Sound limits how far either can be lengthened.
  vocal(s, n, {.length = 0.22, .hz = firstHz, .endHz = firstHz * 1.05f, .f1 = f1, .f2 = f2, .endF1 = f1 * 0.9f,
               .breath = 0.15f, .attack = 0.02f, .release = 0.06f});
  vocal(s, n, {.start = 0.3, .length = 0.34, .hz = secondHz, .endHz = secondHz * 0.85f, .f1 = f1 * 1.1f,
               .f2 = f2 * 0.85f, .endF1 = f1 * 0.8f, .breath = 0.15f, .attack = 0.02f, .release = 0.12f});
  return s.finish(name, 0.8f);
}

std::shared_ptr<AudioClip> playerKillLine(const std::string& name, Noise& n, int variant) {
  // Variant 0 speaks at 140 then 182 Hz, variant 2 at 170 then 221.
  const float hz = 140.0f + 15.0f * variant;
  return playerLine(name, n, hz, hz * 1.3f, 650.0f + 40.0f * variant, 1150);
}

std::shared_ptr<AudioClip> playerPickupLine(const std::string& name, Noise& n, int variant) {
  // The second syllable starts lower: 150 then 127.5 Hz for variant 0, 160 then 136 for variant 1.
  const float hz = 150.0f + 10.0f * variant;
  return playerLine(name, n, hz, hz * 0.85f, 500.0f + 60.0f * variant, 1500);
}

// Numbered names count from 1 but variants from 0, so player_hurt_1 passes 0. Entries without a
// third value get the default variant 0, which their recipes ignore.
const RecipeEntry kCreatures[] = {
    {"player_hurt_1", playerHurt, 0},   {"player_hurt_2", playerHurt, 1},   {"player_hurt_3", playerHurt, 2},
    {"player_death", playerDeath},      {"zombie_groan_1", zombieGroan, 0}, {"zombie_groan_2", zombieGroan, 1},
    {"zombie_groan_3", zombieGroan, 2}, {"zombie_attack", zombieAttack},    {"zombie_hurt", zombieHurt},
    {"zombie_death", zombieDeath},      {"zombie_eating", zombieEating},    {"scream", scream},
    {"jump_scare", jumpScare},          {"dog_bark", dogBark},              {"dog_bite", dogBite},
    {"player_kill_line_1", playerKillLine, 0},     {"player_kill_line_2", playerKillLine, 1},
    {"player_kill_line_3", playerKillLine, 2},     {"player_pickup_line_1", playerPickupLine, 0},
    {"player_pickup_line_2", playerPickupLine, 1},
};

}  // namespace

// The span refers to a table with static storage, so it stays valid for the whole run and its size
// follows the table.
std::span<const RecipeEntry> creatureRecipes() { return kCreatures; }

}  // namespace eng::synth
