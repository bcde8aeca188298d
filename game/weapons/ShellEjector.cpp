/*
 * Spawns one pooled casing at the ejection port, parents it there and stores the kick that
 * ShellCollision applies when the casing drops.
 */
#include "weapons/ShellEjector.h"

#include "weapons/ProjectilesPooler.h"
#include "weapons/ShellCollision.h"

void ShellEjector::Eject() {
  eng::SceneObject* port = ejectLocation.get();
  ProjectilesPooler* pooler = ProjectilesPooler::Instance.get();
  if (shellPool.empty() || !port || !pooler) return;
  const eng::Transform& at = port->transform();
  eng::SceneObject* shell = pooler->SpawnFromPool(shellPool, at.position(), at.rotation());
  if (!shell) return;
  shell->transform().setParent(&port->transform(), true);
  // Uses the port's axes at the moment of the shot; turning the weapon during the ride does not
  // bend the kick.
  if (auto* casing = shell->getComponent<ShellCollision>()) casing->ejectVelocity = at.right() * ejectSpeed + at.up() * ejectLift;
}
