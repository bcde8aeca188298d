// The zombie's two deaths. Both run once: the first one latches the zombie dead, so a later hit,
// a scan or the end of a crossing can neither start a second death nor bring the AI back.
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "hud/gc_PlayerDialoguesManager.h"
#include "items/DropItems.h"
#include "level/GameControllerScript.h"
#include "world/DynamicBarricades.h"
#include "zombies/MorviZombieStateManager.h"
#include "zombies/RagdollRest.h"
#include "zombies/SpawnHelper.h"
#include "zombies/ZombieConventions.h"

namespace {

void giveFaderShader(const MorviZombieHealth& health) {
  const std::shared_ptr<eng::Material> fader = health.faderMaterial.get();
  if (!fader) return;
  for (const auto& renderer : health.allRenderers)
    if (eng::MeshRenderer* r = renderer.get()) r->material().setShader(fader->shader());
}

}  // namespace

void MorviZombieStateManager::removeAgent() {
  eng::NavMeshAgent* agent = zombies::liveAgent(Locomotion.MorviAgent);
  if (!agent) return;
  agent->setEnabled(false);
  scene().destroy(*agent);
}

void MorviZombieStateManager::onTraversalFinished() {
  if (dead_) removeAgent();
}

eng::Vec3 MorviZombieStateManager::ragdollExplosionCentre() const {
  const eng::Animator* animator = _animator.get();
  const eng::Transform* chest = animator ? animator->getBoneTransform(eng::HumanBone::Chest) : nullptr;
  return chest ? chest->position() : transform().position();
}

void MorviZombieStateManager::Die() {
  if (dead_) return;
  dead_ = true;
  ReportKill(scene());
  currentZombieState = ZombieStates::Die;
  if (gc_PlayerDialoguesManager* dialogues = gc_PlayerDialoguesManager::Instance.get())
    dialogues->PlayDialogueClip(gc_PlayerDialoguesManager::DialogueType::Kills);
  if (auto* drops = object().getComponent<DropItems>()) drops->Drop(ZombieHealthStats.fadeDelay);

  if (eng::Animator* animator = _animator.get()) {
    animator->setBool("DeathMirror", eng::rng().value() < 0.5f);
    animator->setTrigger("Death");
    animator->setInt("DeathID", ZombieHealthStats.DeathID);
  }
  // A zombie that dies on a link keeps its agent until the crossing ends.
  if (!offmeshBehaviour.isTraversing) removeAgent();
  for (const auto& collider : AllColliders)
    if (eng::Collider* c = collider.get()) c->setEnabled(false);
  if (!object().getComponent<eng::ConfigurableJoint>())
    if (auto* body = object().getComponent<eng::RigidBody>()) scene().destroy(*body);
  if (eng::SceneObject* marker = chaseBehaviour.lastPlayerPosition.get()) scene().destroy(*marker);
  // A barricade must not stay "under attack" by a dead zombie.
  if (DynamicBarricades* barricade = attackBehaviour.Barricade.get(); barricade && barricade->Zombie == this)
    barricade->Zombie.reset();
  if (auto* wave = object().getComponent<SpawnHelper>()) wave->DetachFromWave();
  if (ZombieHealthStats.fadeZombieMesh) {
    giveFaderShader(ZombieHealthStats);
    startRoutine(ZombieHealthStats.FadeOnDeath(), "FadeOnDeath");
  }
}

void MorviZombieStateManager::PerformRagdollDeath(float force, eng::Vec3 pos, float radius) {
  if (dead_) return;
  const bool fade = ZombieHealthStats.fadeZombieMesh;
  ZombieHealthStats.fadeZombieMesh = false;
  if (eng::Animator* animator = _animator.get()) animator->setEnabled(false);
  Die();
  // Every bone is let go and given its collider first, then pushed: the blast acts on the bodies'
  // colliders, and the physics takes the whole change of bodies once at the first push rather
  // than once per bone.
  for (const auto& ref : AllChildRBodies) {
    eng::RigidBody* body = ref.get();
    if (!body) continue;
    body->setKinematic(false);
    if (auto* collider = body->object().getComponent<eng::Collider>()) collider->setEnabled(true);
    body->object().tag = "MorviZombie";
  }
  for (const auto& ref : AllChildRBodies)
    if (eng::RigidBody* body = ref.get()) body->addExplosionForce(force, pos, radius, 0, eng::ForceMode::Force);
  if (auto* rest = object().getComponent<RagdollRest>()) {
    rest->bodies = AllChildRBodies;
    rest->setEnabled(true);
  }
  ZombieHealthStats.fadeZombieMesh = fade;
  if (!fade) {
    scene().destroy(*this);
    return;
  }
  giveFaderShader(ZombieHealthStats);
  startRoutine(ZombieHealthStats.FadeOnDeath(), "FadeOnDeath");
}
