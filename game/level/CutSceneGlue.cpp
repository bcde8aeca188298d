/*
 * Reacts to engine callbacks (enable, disable, first frame, trigger contact) by switching objects,
 * components, event lists and sounds. Steps that must come later go through invoke with the delays
 * below, and their lambdas test the references again when they run. The behaviours share no state
 * with each other; what links them in a scene is the references and event lists filled in through
 * fields.
 */
#include "level/CutSceneGlue.h"

#include "engine/anim/Animator.h"
#include "engine/anim/PathMover.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "level/Headshot.h"

ENG_COMPONENT(detectzombiecutscene);
ENG_COMPONENT(waitformove);
ENG_COMPONENT(objectfalse);
ENG_COMPONENT(objectfalsee);
ENG_COMPONENT(ondisableobject);
ENG_COMPONENT(destroyobjects);
ENG_COMPONENT(OnEnableDisableEvents);
ENG_COMPONENT(OnTriggerEnterExit);
ENG_COMPONENT(SoundHelperScript);
ENG_OPERATION(SoundHelperScript, PlayHeadShot);
ENG_OPERATION(SoundHelperScript, PlaySoldierWalk);
ENG_OPERATION(SoundHelperScript, PlayGunLoad);
ENG_OPERATION(SoundHelperScript, PlayDogBark);
ENG_OPERATION(SoundHelperScript, PlayScream);
ENG_OPERATION(SoundHelperScript, PlayJumpScare);
ENG_OPERATION(SoundHelperScript, PlayZombieEatingFlesh);

namespace {
constexpr double kShakeDelay = 1.0;
constexpr double kMoveDelay = 2.0;
constexpr double kSwitchOffDelay = 3.0;
constexpr double kSkipButtonDelay = 5.0;
}  // namespace

void detectzombiecutscene::fields(eng::FieldVisitor& v) {
  v("Zombiename", Zombiename);
  v("cam", cam);
}

void detectzombiecutscene::onTriggerEnter(eng::Collider& other) {
  eng::SceneObject& z = other.object();
  // The name must match exactly; other colliders pass through without effect.
  if (z.name != Zombiename) return;
  if (auto* animator = z.getComponent<eng::Animator>()) animator->setBool("attack", true);
  if (auto* mover = z.getComponent<eng::PathMover>()) mover->stopMoving();
  invoke("ShakeCamera", kShakeDelay, [this] {
    if (!cam) return;
    // The effect is looked up when the delay ends, not on contact, so it must exist on cam only by
    // then.
    if (auto* shake = cam->getComponent<camershakeEffect>()) shake->setEnabled(true);
  });
}

void waitformove::fields(eng::FieldVisitor& v) {
  v("splinemove", splinemove);
  v("audiosource", audiosource);
}

// Both references are replaced with components of the behaviour's own object, so values read
// through fields do not survive the first frame. A missing component leaves a null reference, and
// the delayed step then skips that half.
void waitformove::onFirstFrame() {
  splinemove.reset(object().getComponent<eng::PathMover>());
  audiosource.reset(object().getComponent<eng::AudioSource>());
  invoke("StartMoving", kMoveDelay, [this] {
    if (splinemove) splinemove->setEnabled(true);
    if (audiosource) audiosource->setEnabled(true);
  });
}

void objectfalse::onEnabled() {
  invoke("SwitchOff", kSwitchOffDelay, [this] { object().setActive(false); });
}

void objectfalsee::fields(eng::FieldVisitor& v) { v("AllObjects", AllObjects); }

// Null entries are skipped, so the list may have gaps.
void objectfalsee::onEnabled() {
  for (auto& o : AllObjects)
    if (o) o->setActive(false);
}

// Only element 0 is switched on again; with three entries, the second and third stay off until
// something else activates them.
void objectfalsee::onDisabled() {
  if (!AllObjects.empty() && AllObjects[0]) AllObjects[0]->setActive(true);
}

void ondisableobject::fields(eng::FieldVisitor& v) {
  v("Fireselection", Fireselection);
  v("SkipButton", SkipButton);
}

void ondisableobject::onFirstFrame() {
  invoke("ShowSkip", kSkipButtonDelay, [this] {
    if (SkipButton) SkipButton->setActive(true);
  });
}

// This does not depend on the five-second delay: disabling the object sooner still brings
// Fireselection back.
void ondisableobject::onDisabled() {
  if (Fireselection) Fireselection->setActive(true);
}

void destroyobjects::fields(eng::FieldVisitor& v) { v("ExtraObjectsofcutscenes", ExtraObjectsofcutscenes); }

void destroyobjects::onFirstFrame() {
  for (auto& o : ExtraObjectsofcutscenes)
    if (o) scene().destroy(*o);
}

void OnEnableDisableEvents::fields(eng::FieldVisitor& v) {
  v("OnEnableEvents", OnEnableEvents);
  v("OnDisableEvents", OnDisableEvents);
}

void OnEnableDisableEvents::onEnabled() { OnEnableEvents.invoke(); }
void OnEnableDisableEvents::onDisabled() { OnDisableEvents.invoke(); }

void OnTriggerEnterExit::fields(eng::FieldVisitor& v) {
  v("ActivatorTag", ActivatorTag);
  v("OnTriggerEnterEvents", OnTriggerEnterEvents);
  v("OnTriggerExitEvents", OnTriggerExitEvents);
}

// Enter and exit are filtered by the same tag, and each contact runs its list again; nothing here
// limits it to once.
void OnTriggerEnterExit::onTriggerEnter(eng::Collider& other) {
  if (other.object().compareTag(ActivatorTag)) OnTriggerEnterEvents.invoke();
}

void OnTriggerEnterExit::onTriggerExit(eng::Collider& other) {
  if (other.object().compareTag(ActivatorTag)) OnTriggerExitEvents.invoke();
}

void SoundHelperScript::fields(eng::FieldVisitor& v) {
  v("AS", AS);
  v("Scream", Scream);
  v("JumpScare", JumpScare);
  v("ZombieEatingFlesh", ZombieEatingFlesh);
  v("DogBark", DogBark);
  v("SoldierWalk", SoldierWalk);
  v("GunLoad", GunLoad);
  v("HeadShot", HeadShot);
}

// All the named sounds pass through here, so an unset source or clip makes a call silent instead
// of dereferencing null.
void SoundHelperScript::play(const eng::AssetRef<eng::AudioClip>& clip) {
  if (AS && clip) AS->playOneShot(clip);
}

void SoundHelperScript::PlayHeadShot() { play(HeadShot); }
void SoundHelperScript::PlaySoldierWalk() { play(SoldierWalk); }
void SoundHelperScript::PlayGunLoad() { play(GunLoad); }
void SoundHelperScript::PlayDogBark() { play(DogBark); }
void SoundHelperScript::PlayScream() { play(Scream); }
void SoundHelperScript::PlayJumpScare() { play(JumpScare); }
void SoundHelperScript::PlayZombieEatingFlesh() { play(ZombieEatingFlesh); }
