/*
 * Breaks a prop in one of two ways, both working on the list of pieces gathered at wake. Ordinary
 * hits lower Health until DestroyObject pushes the pieces apart where they hang and adds effect,
 * sound and drops; a blast skips Health and detaches the pieces. Both paths switch off the root
 * collider, give the pieces physics and, if fading is on, end in FadeMesh, which removes pieces
 * and root. Hits arrive through the receiver registered at the end.
 */
#include "world/DestructibleProps.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "hud/gc_PlayerDialoguesManager.h"
#include "items/DropItems.h"
#include "weapons/HitReceivers.h"
#include "world/Healthbar.h"

ENG_COMPONENT(DestructibleProps);
ENG_OPERATION(DestructibleProps, OnDamage);
ENG_OPERATION(DestructibleProps, DestroyObject);

void DestructibleProps::fields(eng::FieldVisitor& v) {
  v("Health", Health);
  v("_destructionForce", _destructionForce);
  v("range", range);
  v("fadeMesh", fadeMesh);
  v("fadeMeshDelay", fadeMeshDelay);
  v("fadeMeshDuration", fadeMeshDuration);
  v("destructionFX", destructionFX);
  v("destructionSFX", destructionSFX);
  v("faderMaterial", faderMaterial);
}

void DestructibleProps::onWake() {
  childRenderers.clear();
  // The list is taken once, inactive pieces included. It has to be kept, since pieces detached by
  // a blast can no longer be found below the root.
  for (eng::MeshRenderer* r : object().getComponentsInChildren<eng::MeshRenderer>(true)) childRenderers.emplace_back(r);
  if (childRenderers.empty()) eng::log::warn("Prop \"" + object().name + "\" has no pieces: breaking it only switches off its collider");
}

void DestructibleProps::setHealthbar(Healthbar* bar) { healthBar.reset(bar); }

void DestructibleProps::OnDamage(int amount) {
  // The bar is started before the subtraction, while healthbarHealth() still returns the old
  // value.
  if (Healthbar* bar = healthBar.get()) bar->StartLerp();
  Health -= amount;
  if (Health > 0) return;
  DestroyObject();
}

void DestructibleProps::disableRootCollider() {
  if (auto* collider = object().getComponent<eng::Collider>()) collider->setEnabled(false);
}

void DestructibleProps::DestroyObject() {
  if (gc_PlayerDialoguesManager* dialogues = gc_PlayerDialoguesManager::Instance.get())
    dialogues->PlayDialogueClip(gc_PlayerDialoguesManager::DialogueType::Kills);
  // This has to come before the loop: a root with its own renderer is also a piece, and its
  // collider is switched on again there.
  disableRootCollider();
  for (const eng::Ref<eng::MeshRenderer>& piece : childRenderers) {
    if (!piece) continue;
    eng::SceneObject& o = piece->object();
    if (auto* collider = o.getComponent<eng::Collider>()) collider->setEnabled(true);
    auto* body = o.getComponent<eng::RigidBody>();
    if (!body) body = &o.addComponent<eng::RigidBody>();
    // A kinematic body ignores forces, so it is released before the explosion force is added.
    body->setKinematic(false);
    body->addExplosionForce(_destructionForce, transform().position(), range);
    body->setCollisionDetection(eng::CollisionDetection::Discrete);
  }
  if (const eng::SceneObject* fx = destructionFX.get()) {
    // The copy is a child of the root, so it disappears with the root after the fade. It is
    // activated explicitly because the template may be inactive.
    eng::SceneObject& copy = scene().clone(*fx, {.parent = &transform()});
    copy.transform().setLocalPosition(eng::Vec3{0});
    copy.transform().setLocalRotation(eng::Quat{1, 0, 0, 0});
    copy.setActive(true);
    if (auto* effect = copy.getComponent<eng::ParticleEffect>()) effect->play();
  }
  if (destructionSFX) eng::AudioSource::playClipAtPoint(destructionSFX, transform().position());
  DropItems::DropFrom(object(), fadeMeshDelay);
  if (fadeMesh) startRoutine(FadeMesh(), "FadeMesh");
}

void DestructibleProps::OnExplosion(float forceAmt, eng::Vec3 pos, float radius) {
  if (hasExploded) return;
  // Without this flag a second blast would start another fade over the same pieces.
  hasExploded = true;
  disableRootCollider();
  for (const eng::Ref<eng::MeshRenderer>& piece : childRenderers) {
    if (!piece) continue;
    eng::SceneObject& o = piece->object();
    // Detached pieces no longer go away with the root, which is why FadeMesh destroys each of them
    // itself.
    o.transform().setParent(nullptr, true);
    if (auto* collider = o.getComponent<eng::Collider>()) collider->setEnabled(true);
    if (!o.getComponent<eng::RigidBody>()) o.addComponent<eng::RigidBody>().addExplosionForce(forceAmt, pos, radius);
  }
  if (fadeMesh) startRoutine(FadeMesh(), "FadeMesh");
}

// Pieces may vanish during the waits, so each pass tests its references again.
eng::Routine DestructibleProps::FadeMesh() {
  co_await eng::seconds(fadeMeshDelay);
  const std::shared_ptr<eng::Material> fader = faderMaterial.get();
  for (const eng::Ref<eng::MeshRenderer>& piece : childRenderers)
    if (piece) piece->material().setShader(fader ? fader->shader() : eng::ShaderKind::Fade);
  eng::Color c = eng::Color::white();
  float et = 0;
  while (et < fadeMeshDuration) {
    // The blend starts from the alpha already reached, so the fade runs ahead of a straight line.
    // With a duration of 0.5 s and frames of 0.1 s the alpha goes 1, 0.8, 0.48, 0.192, 0.038. A
    // duration of 0 skips the loop, so there is no division by zero.
    c.a = eng::mathx::lerp(c.a, 0.0f, et / fadeMeshDuration);
    for (const eng::Ref<eng::MeshRenderer>& piece : childRenderers)
      if (piece) piece->material().color = c;
    et += eng::time().delta();
    co_await eng::nextFrame();
  }
  for (const eng::Ref<eng::MeshRenderer>& piece : childRenderers)
    if (piece) scene().destroy(piece->object());
  co_await eng::endOfFrame();
  // The root goes last because this routine runs on its component.
  scene().destroy(object());
}

namespace {

// The damage of a blast is not used, so a blast breaks the prop whatever health is left.
void takePropHit(DestructibleProps& prop, const Hit& hit) {
  // A blast carries no force of its own: the prop flies apart with its own destruction force.
  if (hit.kind == HitKind::Blast) prop.OnExplosion(prop._destructionForce, hit.point, prop.range);
  else prop.OnDamage(hit.damage);
}

}  // namespace

ZED_HIT_RECEIVER({.name = "DestructibleProps", .tag = "Destructible", .order = 60, .receive = &HitReceivers::ReceiveOn<DestructibleProps, &takePropHit>, .warnWhenMissing = true});
