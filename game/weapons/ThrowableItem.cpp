/*
 * Runs a thrown item from its first frame to its blast. A contact may join it to what it hit or
 * give it a noise source, and a delayed call leads to OnDetonate, which takes effect once. The
 * blast collects its targets first, then pushes and damages them. A stuck item comes loose when
 * its joint disappears or when it detonates; hasStucked, released_ and _cj together tell which
 * stage it is in.
 */
#include "weapons/ThrowableItem.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "player/VantorFPSController.h"
#include "weapons/DontGoThroughThings.h"
#include "weapons/HealthScript.h"
#include "weapons/HitReceivers.h"
#include "weapons/WeaponEffects.h"

ENG_COMPONENT(ThrowableItem);
ENG_OPERATION(ThrowableItem, OnDetonate);

namespace {
constexpr std::string_view kDetonateCall = "OnDetonate";
constexpr std::string_view kStuckLayer = "Default";
/// The noise source zombies hear, reached through the type registry: the player's rig does not
/// include the zombies' folder.
constexpr std::string_view kNoiseType = "AudioTarget";
constexpr std::string_view kNoiseOperation = "EnableAudioTarget";

void stopChildEffect(eng::SceneObject& o) {
  if (auto* effect = o.getComponentInChildren<eng::ParticleEffect>()) effect->stop();
}

void moveToLayer(eng::SceneObject& o, std::string_view name) {
  // A negative index means the project has no layer of that name; the object then keeps the layers
  // it has.
  if (const int layer = eng::project().layer(name); layer >= 0) o.setLayerRecursive(layer);
}
}  // namespace

void ThrowableItem::fields(eng::FieldVisitor& v) {
  v("ItemName", ItemName);
  v("affectRadius", affectRadius);
  v("_hitMask", _hitMask);
  v("_obstacleMask", _obstacleMask);
  v("DetonateFX", DetonateFX);
  v("DetonateSFX", DetonateSFX);
  v("AttractSoundSFX", AttractSoundSFX);
  v("DetonateDelay", DetonateDelay);
  v("forceAmtOnRigidbodies", forceAmtOnRigidbodies);
  v("damage", damage);
  v("KillAllNearby", KillAllNearby);
  v("isSticky", isSticky);
  v("isSoundAttractor", isSoundAttractor);
  v("shouldDetonate", shouldDetonate);
  v("destroyObjectOnDetonate", destroyObjectOnDetonate);
  v("canHitOurself", canHitOurself);
  v("_myController", _myController);
  v("OnDetonateEvent", OnDetonateEvent);
  v("hasStucked", hasStucked);
  v("hasMadeSound", hasMadeSound);
  v("collidedWith", collidedWith);
  v("_cj", _cj);
}

void ThrowableItem::onLoaded() {
  (void)DetonateSFX.get();
  (void)AttractSoundSFX.get();
}

void ThrowableItem::onFirstFrame() {
  // A sticky item gets no countdown here; StickyItem starts it on the contact that holds.
  if (!isSticky && shouldDetonate) scheduleDetonation();
  // The upper limit on the item's life, whether or not it goes off: with the default delay, 5 + 20
  // = 25 s from this frame.
  scene().destroy(object(), DetonateDelay + kLingerSeconds);
  // Added only where it is missing, so a template that carries its own keeps its settings.
  if (!object().getComponent<DontGoThroughThings>()) object().addComponent<DontGoThroughThings>();
}

void ThrowableItem::scheduleDetonation() {
  invoke(std::string(kDetonateCall), DetonateDelay, [this] { OnDetonate(); });
}

// hasStucked rules out an item that has had no joint yet, and released_ keeps the drop from being
// repeated at every later step.
void ThrowableItem::onPhysicsStep() {
  // What it stuck to is gone (a zombie removed after its death): it drops where it is.
  if (hasStucked && !released_ && !_cj) release();
}

void ThrowableItem::onCollisionEnter(const eng::Collision& c) {
  // The switches are independent: with both on, one contact goes through both handlers, sticking
  // first.
  if (isSticky) StickyItem(c);
  if (isSoundAttractor) SoundAttractorItem(c);
}

void ThrowableItem::noteHit(const eng::Collision& c) {
  // A contact with the player leaves collidedWith as it was. If it is still empty afterwards, the
  // callers give up and wait for the next contact.
  if (c.object && !c.object->compareTag("Player")) collidedWith.reset(c.object);
}

void ThrowableItem::StickyItem(const eng::Collision& c) {
  auto* body = object().getComponent<eng::RigidBody>();
  if (hasStucked) {
    // Later contacts attach nothing more; they only keep the body dynamic, so that the joint can
    // carry it.
    if (body) body->setKinematic(false);
    return;
  }
  noteHit(c);
  // hasStucked is still false on this way out, so a later contact can make the item stick.
  if (!collidedWith || !body) return;
  // Held still while the joint is built, then made dynamic again so that it follows what it stuck
  // to.
  body->setKinematic(true);
  // As a trigger it no longer pushes against the thing it is joined to; release() makes it solid
  // again.
  if (auto* collider = object().getComponentInChildren<eng::Collider>()) collider->setTrigger(true);
  // The joint needs a body on the object that carries it. Something without one, such as a wall,
  // gets a kinematic body, which the item's weight cannot move.
  if (!collidedWith->getComponent<eng::RigidBody>()) collidedWith->addComponent<eng::RigidBody>().setKinematic(true);
  AddConfigurableJoint();
  body->setKinematic(false);
  if (shouldDetonate) scheduleDetonation();
  hasStucked = true;
  moveToLayer(object(), kStuckLayer);
  stopChildEffect(object());
}

// The joint is put on the object that was hit, not on the item. It therefore goes when that object
// is destroyed, and the empty _cj is what onPhysicsStep looks for.
void ThrowableItem::AddConfigurableJoint() {
  eng::SceneObject* other = collidedWith.get();
  auto* body = object().getComponent<eng::RigidBody>();
  if (!other || !body) return;
  auto& joint = other->addComponent<eng::ConfigurableJoint>();
  joint.lockAll();
  joint.projectionMode = eng::JointProjection::PositionAndRotation;
  joint.projectionDistance = 0;
  joint.projectionAngle = 0;
  // Anchored where the item touches, so the item holds the pose it had when it hit.
  joint.anchor = other->transform().inverseTransformPoint(transform().position());
  joint.connectedBody.reset(body);
  _cj.reset(&joint);
}

void ThrowableItem::SoundAttractorItem(const eng::Collision& c) {
  if (hasMadeSound) return;
  noteHit(c);
  if (!collidedWith) return;
  // Set at the first contact that counts, so an item that goes on bouncing gets one noise source,
  // not one for each bounce.
  hasMadeSound = true;
  const eng::TypeInfo* type = eng::TypeRegistry::get().find(kNoiseType);
  // Without the type only the noise is lost: the countdown, layer change and effect stop below
  // still happen.
  if (type && type->create) {
    eng::Component& noise = object().attach(type->create());
    // The settings travel as JSON because the concrete type is not known here. A clip named Beep
    // and a radius of 12.5 give {"clipToPlay": "Beep", "AudioRange": 12.5}; with no clip the first
    // value is null.
    const std::string settings = fmt::format(R"({{"clipToPlay": {}, "AudioRange": {}}})",
                                             AttractSoundSFX ? "\"" + AttractSoundSFX.name + "\"" : "null", affectRadius);
    eng::json::overwrite(settings, noise);
    // Called after the settings are written, so the noise starts with its clip and range in place.
    if (auto op = type->operations.find(kNoiseOperation); op != type->operations.end())
      op->second.call(noise, eng::EventArg::none());
  } else {
    eng::log::warnOnce("ThrowableItem: no noise source type \"AudioTarget\"; the decoy is silent to zombies");
  }
  if (shouldDetonate) scheduleDetonation();
  moveToLayer(object(), kStuckLayer);
  stopChildEffect(object());
}

// Undoes what StickyItem set up, for a lost joint as well as for a detonation. hasStucked stays
// true on purpose of the state checks: StickyItem then returns early and the item does not stick a
// second time.
void ThrowableItem::release() {
  released_ = true;
  if (auto* collider = object().getComponentInChildren<eng::Collider>()) collider->setTrigger(false);
  if (auto* body = object().getComponent<eng::RigidBody>()) body->setKinematic(false);
  transform().setParent(nullptr, true);
  if (eng::ConfigurableJoint* joint = _cj.get()) scene().destroy(*joint);
  _cj.reset();
}

// For example, a decoy that is not sticky, has a 5 s delay and lands after 2 s goes off at 5 s;
// the call due at 7 s, if the item still exists, returns at once.
void ThrowableItem::OnDetonate() {
  // A decoy has a detonation pending from its launch and one from its first contact: it goes off once.
  if (detonated_) return;
  detonated_ = true;
  if (hasStucked) release();
  const eng::Vec3 centre = transform().position();
  eng::SceneObject* effect = nullptr;
  if (DetonateFX) {
    eng::CloneOptions at;
    at.position = centre;
    at.rotation = transform().rotation();
    effect = &weapons::spawnEffect(*DetonateFX, at);
    if (auto* particles = effect->getComponent<eng::ParticleEffect>()) particles->play();
  }
  // With an effect the sound plays from that object and ends with it, after kEffectSeconds at the
  // latest. Without one it plays by itself at the blast point, since the item may be destroyed
  // below.
  if (DetonateSFX) {
    if (effect) {
      auto& source = effect->addComponent<eng::AudioSource>();
      source.spatialBlend = 1;
      source.maxDistance = affectRadius;
      source.playOneShot(DetonateSFX);
    } else {
      eng::AudioSource::playClipAtPoint(DetonateSFX, centre, 1);
    }
  }
  const int reached = blast(centre);
  eng::log::infof("{} went off at ({:.1f}, {:.1f}, {:.1f}), reaching {} objects with a clear line", ItemName, centre.x, centre.y, centre.z, reached);
  // Listeners run once the damage is dealt and before the item is destroyed below.
  OnDetonateEvent.invoke();
  if (effect) scene().destroy(*effect, kEffectSeconds);
  if (destroyObjectOnDetonate) scene().destroy(object());
  if (eng::ConfigurableJoint* joint = _cj.get()) scene().destroy(*joint, DetonateDelay + kLingerSeconds);
}

// Aims at the middle of the target's collider, or at its position if it has none. The ray ends
// there, so an obstacle behind the target does not shield it.
bool ThrowableItem::clearLine(eng::Vec3 from, const eng::SceneObject& target) const {
  const eng::Collider* collider = target.getComponent<eng::Collider>();
  const eng::Vec3 to = collider ? collider->bounds().center : target.transform().position();
  const eng::Vec3 offset = to - from;
  eng::RayHit hit;
  if (!eng::physics::raycast(from, offset, hit, eng::mathx::length(offset), _obstacleMask)) return true;
  // The target itself may be on an obstacle layer; only something in between shields it.
  return hit.object == &target;
}

// Push and damage follow different rules: a body in the sphere is pushed even behind cover, while
// damage needs a clear line from the centre.
int ThrowableItem::blast(eng::Vec3 centre) {
  // Everything is looked at before anything is changed: a death makes the physics rebuild its
  // bodies, and a ray cast after each one would wait for the whole world every time.
  std::vector<eng::RigidBody*> pushed;
  std::vector<eng::SceneObject*> reached, hit;
  const VantorFPSController* thrower = _myController.get();
  for (eng::Collider* c : eng::physics::overlapSphere(centre, affectRadius, _hitMask)) {
    eng::SceneObject& target = c->object();
    // Throwables, this one included, are neither pushed nor damaged by a blast.
    if (target.getComponentInParent<ThrowableItem>()) continue;
    // Each body is pushed once, however many colliders it has.
    if (eng::RigidBody* body = c->attachedBody(); body && std::find(pushed.begin(), pushed.end(), body) == pushed.end())
      pushed.push_back(body);
    // An object with three colliders in the sphere is still hit once. Child objects with colliders
    // of their own count as separate targets.
    if (std::find(reached.begin(), reached.end(), &target) != reached.end()) continue;
    reached.push_back(&target);
    const auto* player = target.getComponent<VantorFPSController>();
    // Only the thrower can be spared, and only from the damage, as his body is already on the push
    // list. With no thrower known, no player is spared.
    if (player && player == thrower && !canHitOurself) continue;
    if (clearLine(centre, target)) hit.push_back(&target);
  }
  // The pushes come before the damage, while the collected body pointers still hold: a death below
  // may rebuild the bodies.
  for (eng::RigidBody* body : pushed) body->addExplosionForce(forceAmtOnRigidbodies, centre, affectRadius);
  eng::SceneObject* shooter = thrower ? &thrower->object() : nullptr;
  for (eng::SceneObject* target : hit) {
    // A HealthScript takes its own fixed amount besides the general hit. With KillAllNearby off
    // and damage at 100, it loses 200 while the Hit below carries 100.
    if (auto* health = target->getComponent<HealthScript>())
      health->DecreaseHealth(KillAllNearby ? kLethalDamage : kHealthScriptBlastDamage);
    // The player dies in any blast that reaches him; others die at once only with KillAllNearby.
    const int amount = (target->getComponent<VantorFPSController>() || KillAllNearby) ? kLethalDamage : damage;
    HitReceivers::Deliver(*target, Hit{.damage = amount, .shooter = shooter, .kind = HitKind::Blast, .point = centre});
  }
  return static_cast<int>(hit.size());
}

// Sets the local scale to 1 to measure what the parents contribute, then divides by it: under a
// parent scaled by 2, a wanted 3 becomes a local 3 / 2 = 1.5. No parent may have a zero scale on
// any axis, as it is the divisor.
void ThrowableItem::SetGlobalScale(eng::SceneObject& target, eng::Vec3 scale) {
  eng::Transform& t = target.transform();
  t.setLocalScale(eng::Vec3(1));
  const eng::Vec3 world = t.lossyScale();
  t.setLocalScale({scale.x / world.x, scale.y / world.y, scale.z / world.z});
}
