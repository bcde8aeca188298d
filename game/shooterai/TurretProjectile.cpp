/*
 * Flies one pooled rocket from launch to blast and back to the pool. InitializeProjectile stores
 * the settings and starts the life routine, which readies the body and sets the time limit;
 * onFrame then steers and pushes. A trigger contact, the time limit or a weapon hit all end in
 * Explode. The body's kinematic flag carries the state between them: non-kinematic means in
 * flight, kinematic means spent.
 */
#include "shooterai/TurretProjectile.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "player/VantorFPSController.h"
#include "shooterai/ShooterAIConventions.h"
#include "shooterai/ShooterAIStateManager.h"
#include "weapons/ProjectilesPooler.h"
#include "weapons/WeaponEffects.h"
#include "zombies/MorviZombieStateManager.h"
#include "weapons/HitReceivers.h"

ENG_COMPONENT(TurretProjectile);
ENG_OPERATION(TurretProjectile, Explode);

namespace {
constexpr std::string_view kRocketPool = "Rocket";
}

void TurretProjectile::fields(eng::FieldVisitor& v) {
  v("_col", _col);
  v("_rbody", _rbody);
  v("explosionSFX", explosionSFX);
  v("Target", Target);
  v("force", force);
  v("rotateAmount", rotateAmount);
  v("Damage", Damage);
}

void TurretProjectile::InitializeProjectile(float forwardForce, float rotateAmt, eng::SceneObject* explodeFX,
                                            const eng::AssetRef<eng::AudioClip>& explodeSFX, int damageToGive,
                                            eng::SceneObject* target) {
  startRoutine(InitializeReferences(), "InitializeReferences");
  force = forwardForce;
  rotateAmount = rotateAmt;
  // The copy is made at launch and rides stopped under the rocket, so Explode only has to detach
  // and play it.
  if (explodeFX) {
    eng::CloneOptions opts;
    opts.parent = &transform();
    eng::SceneObject& fx = weapons::spawnEffect(*explodeFX, opts);
    fx.transform().setLocalPosition(eng::Vec3(0));
    fx.transform().setLocalRotation(eng::kIdentity);
    for (eng::ParticleEffect* effect : fx.getComponentsInChildren<eng::ParticleEffect>()) effect->stop(false, true);
    explodefx.reset(&fx);
  }
  // A missing sound keeps the one already set on the rocket, whereas force, turn rate and damage
  // are overwritten at each launch.
  if (explodeSFX) explosionSFX = explodeSFX;
  Damage = damageToGive;
  if (target) Target.reset(target);
}

eng::Routine TurretProjectile::InitializeReferences() {
  _col.reset(object().getComponent<eng::Collider>());
  if (_col) _col->setTrigger(true);
  _rbody.reset(object().getComponent<eng::RigidBody>());
  if (_rbody) {
    // The last blast left the body kinematic, so a reused rocket must be switched back before it
    // can steer, be pushed or react to contacts.
    _rbody->setKinematic(false);
    _rbody->setVelocity(eng::Vec3(0));
  }
  co_await eng::seconds(kLifetime);
  Explode();
}

void TurretProjectile::onFrame() {
  // A spent rocket, or one whose body is not known yet, neither turns nor accelerates.
  if (!_rbody || _rbody->isKinematic()) return;
  if (const eng::SceneObject* target = Target.get()) {
    const eng::Vec3 to = shooterai::bodyCentre(*target) - transform().position();
    // A zero vector gives no direction to look along, so the turn is skipped when the rocket sits
    // exactly on the target's centre. The turn is per frame: at 3 degrees, a target 90 degrees off
    // the nose takes about 30 frames to face.
    if (eng::mathx::length(to) > 0)
      transform().setRotation(eng::mathx::rotateTowards(transform().rotation(), eng::mathx::lookRotation(to), rotateAmount));
  }
  _rbody->addForce(transform().forward() * force, eng::ForceMode::Force);
}

void TurretProjectile::onTriggerEnter(eng::Collider& other) {
  if (!object().activeInHierarchy() || (_rbody && _rbody->isKinematic())) return;
  // Exploding comes before the damage because it makes the body kinematic, and the test above then
  // turns away further contacts of the same flight.
  Explode();
  eng::SceneObject& o = other.object();
  if (o.compareTag("Player")) {
    if (auto* player = o.getComponentInParent<VantorFPSController>()) player->Health.OnDamageFrom(Damage, transform().position());
  } else if (o.compareTag("MorviZombie")) {
    if (auto* zombie = o.getComponentInParent<MorviZombieStateManager>()) zombie->ZombieHealthStats.onDamage(Damage);
  } else if (o.compareTag("ShooterAI")) {
    if (auto* soldier = o.getComponentInParent<ShooterAIStateManager>()) soldier->Health.onDamage(Damage);
  }
}

void TurretProjectile::Explode() {
  if (eng::SceneObject* fx = explodefx.get()) {
    // Detached with its world position kept, the effect stays at the blast while the rocket goes
    // back to the pool.
    fx->transform().setParent(nullptr, true);
    for (eng::ParticleEffect* effect : fx->getComponentsInChildren<eng::ParticleEffect>()) effect->play(false);
    scene().destroy(*fx, kExplosionLifetime);
    // Emptied so that the next flight cannot replay this copy; a launch with an effect makes a new
    // one.
    explodefx.reset();
  }
  if (explosionSFX) eng::AudioSource::playClipAtPoint(explosionSFX, transform().position());
  if (_rbody) {
    _rbody->setVelocity(eng::Vec3(0));
    _rbody->setKinematic(true);
  }
  // Without a pooler the rocket is just hidden, which also makes onTriggerEnter ignore it.
  if (ProjectilesPooler* pooler = ProjectilesPooler::Instance.get())
    pooler->AddBackToQueue(object(), kRocketPool);
  else
    object().setActive(false);
}

namespace {

// A rocket in flight is shot down by any hit, whatever its tag.
void takeRocketHit(TurretProjectile& rocket, const Hit&) { rocket.Explode(); }

bool isRocket(const eng::SceneObject& o) { return o.getComponent<TurretProjectile>() != nullptr; }

}  // namespace

// Registers rockets with the shared hit handling: a hit makes the rocket explode, and isRocket
// lets auto-fire treat it as a target.
ZED_HIT_RECEIVER({.name = "TurretProjectile", .order = 40, .receive = &HitReceivers::ReceiveOn<TurretProjectile, &takeRocketHit>, .isAutoFireTarget = &isRocket});
