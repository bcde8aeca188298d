/*
 * Moves the zombie over an off-mesh link by setting its transform directly, frame by frame.
 * TraverseOffmesh drives the crossing: PrepareAIForOffmesh records the link data and both end
 * positions, and IdentifyOffmeshLink then picks the animation parameter, height curve and duration
 * that the loop uses. When the loop ends, the agent is told that the link is complete and the
 * manager that the traversal is over.
 */
#include "zombies/ZombieOffMeshBehaviour.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/nav/NavLink.h"
#include "zombies/MorviZombieStateManager.h"
#include "zombies/OffMeshLinkIdentifier.h"
#include "zombies/ZombieConventions.h"

void ZombieOffMeshBehaviour::fields(eng::FieldVisitor& v) { v("OffMeshAreas", OffMeshAreas); }

void ZombieOffMeshBehaviour::Initialize(MorviZombieStateManager& manager, eng::NavMeshAgent* agent,
                                        eng::Animator* animator) {
  _stateManager.reset(&manager);
  _MorviAgent.reset(agent);
  _animator.reset(animator);
}

void ZombieOffMeshBehaviour::setAnimatorBool(bool on) {
  if (eng::Animator* animator = _animator.get(); animator && !currentAnimatorBool.empty())
    animator->setBool(currentAnimatorBool, on);
}

eng::Routine ZombieOffMeshBehaviour::TraverseOffmesh() {
  if (!zombies::liveAgent(_MorviAgent)) co_await eng::nextFrame();
  MorviZombieStateManager* m = _stateManager.get();
  if (!m) co_return;
  isTraversing = true;
  // Preparation has to come before the animator call, because it chooses the parameter that is
  // switched on here and off again at the end.
  PrepareAIForOffmesh();
  setAnimatorBool(true);

  // A crossing without a duration is done at once (never a division by zero).
  const bool timed = currentTransitDuration > 0;
  if (!timed)
    eng::log::warnOnce("Off-mesh link \"" + currentAnimatorBool + "\" has no crossing time: crossed at once");
  float time = 0;
  while (timed && time <= currentTransitDuration) {
    if (!zombies::liveAgent(_MorviAgent)) co_await eng::nextFrame();
    const float s = time / currentTransitDuration;
    const float c = std::clamp(s, 0.0f, 1.0f);
    // The curve adds height to a straight line between the ends: 0.5 s into a 2 s crossing, c is
    // 0.25, so the zombie is a quarter of the way along and raised by the curve's value at 0.25.
    m->transform().setPosition(eng::mathx::lerp(_startPos, _endPos, c) + eng::kUp * currentOffmeshCurve.evaluate(c));
    time += eng::time().delta();
    co_await eng::nextFrame();
  }
  if (!timed) m->transform().setPosition(_endPos);

  // The agent takes over again only after the last position is set, and isTraversing is already
  // false when the manager hears of the finish.
  if (eng::NavMeshAgent* agent = zombies::liveAgent(_MorviAgent)) agent->completeOffMeshLink();
  hasTraversed = false;
  setAnimatorBool(false);
  isTraversing = false;
  m->onTraversalFinished();
}

void ZombieOffMeshBehaviour::PrepareAIForOffmesh() {
  MorviZombieStateManager* m = _stateManager.get();
  eng::NavMeshAgent* agent = zombies::liveAgent(_MorviAgent);
  if (!m || !agent) return;
  _data = agent->currentOffMeshLinkData();
  // The crossing starts where the zombie stands, not at the link's own start point, so it does not
  // jump on the first frame.
  _startPos = m->transform().position();
  // The agent's base offset is added to the link's end point to give the height at which the
  // zombie lands.
  _endPos = _data.endPos + eng::kUp * agent->baseOffset;
  hasTraversed = true;
  IdentifyOffmeshLink();
}

void ZombieOffMeshBehaviour::IdentifyOffmeshLink() {
  MorviZombieStateManager* m = _stateManager.get();
  eng::NavLink* link = _data.link.get();
  if (!m || !link) return;
  const auto* identifier = link->object().getComponent<OffMeshLinkIdentifier>();
  if (!identifier) {
    eng::log::warnOnce("Off-mesh link \"" + link->object().name + "\" has no OffMeshLinkIdentifier");
  } else {
    const eng::Vec3 here = m->transform().position();
    const float dStart = eng::mathx::distance(here, link->startPosition());
    const float dEnd = eng::mathx::distance(here, link->endPosition());
    // The nearer end counts as the one entered from: 0.3 m from the start and 2.3 m from the end
    // selects startBoolName. At equal distances the name stays as it was.
    if (dEnd > dStart) currentAnimatorBool = identifier->startBoolName;
    else if (dEnd < dStart) currentAnimatorBool = identifier->endBoolName;
  }
  // The parameter name is the key that ties a link to its curve and duration, so it must match an
  // AnimatorBool entry exactly.
  const auto area = std::find_if(OffMeshAreas.begin(), OffMeshAreas.end(),
                                 [&](const OffmeshLinksAreas& a) { return a.AnimatorBool == currentAnimatorBool; });
  if (area == OffMeshAreas.end()) {
    eng::log::warnOnce("No OffMeshAreas entry for the link parameter \"" + currentAnimatorBool + "\"");
    return;
  }
  currentOffmeshCurve = area->offmeshCurve;
  currentTransitDuration = area->TransitDuration;
}
