/*
 * Counts a random interval down each frame, tries to play one random clip when it runs out, and
 * draws the next interval whether or not a clip was played.
 */
#include "zombies/ZombieGrowl.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "zombies/MorviZombieStateManager.h"

ENG_COMPONENT(ZombieGrowl);

namespace {
// Growl sequences are numbered in the order zombies wake, so a run's growls repeat with its seed.
constexpr std::uint64_t kGrowlSeed = 0x67726f776cULL;
std::uint64_t wokenGrowls = 0;
}  // namespace

void ZombieGrowl::fields(eng::FieldVisitor& v) {
  v("growls", growls);
  v("minInterval", minInterval);
  v("maxInterval", maxInterval);
  v("volume", volume);
}

void ZombieGrowl::onWake() {
  // The counter gives each waking instance its own seed, so zombies that wake together do not
  // share one sequence.
  random_.seed(kGrowlSeed + wokenGrowls++);
  drawInterval();
}

void ZombieGrowl::drawInterval() {
  // Swapped limits still work: minInterval 9 and maxInterval 4 draw between 4 and 9 s.
  const float lo = std::max(0.0f, std::min(minInterval, maxInterval));
  untilNext_ = random_.range(lo, std::max(minInterval, maxInterval));
}

void ZombieGrowl::onFrame() {
  untilNext_ -= eng::time().delta();
  if (untilNext_ > 0) return;
  Growl();
  drawInterval();
}

void ZombieGrowl::Growl() {
  const auto* zombie = object().getComponent<MorviZombieStateManager>();
  if (growls.empty() || (zombie && zombie->isDead())) return;
  auto* source = object().getComponent<eng::AudioSource>();
  if (!source) return;
  source->playOneShot(growls[static_cast<std::size_t>(random_.range(0, static_cast<int>(growls.size())))], volume);
}
