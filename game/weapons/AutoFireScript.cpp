/*
 * Presses the trigger for the player while the centre of the view rests on a target. The first
 * frame looks up the controller and its inputs; each physics step then casts a ray and writes
 * shootInput, which is left alone while AutoFire is off.
 */
#include "weapons/AutoFireScript.h"

#include "engine/data/ProjectSettings.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "player/VantorFPSController.h"
#include "weapons/HitReceivers.h"

ENG_COMPONENT(AutoFireScript);
ENG_OPERATION(AutoFireScript, Toggle_Changed);

void AutoFireScript::fields(eng::FieldVisitor& v) {
  v("AutoFire", AutoFire);
  v("Cam", Cam);
}

void AutoFireScript::onFirstFrame() {
  controller_ = VantorFPSController::Instance;
  _Inputs = controller_ ? &controller_->Inputs : nullptr;
}

void AutoFireScript::Toggle_Changed(bool newVal) { AutoFire = newVal; }

bool AutoFireScript::IsTarget(const eng::SceneObject& o) { return HitReceivers::IsAutoFireTarget(o); }

void AutoFireScript::onPhysicsStep() {
  if (!AutoFire || !Cam || !controller_ || !_Inputs) return;
  const eng::LayerMask mask = eng::project().mask({"MorviZombie", "Default", "Target", "Obstacle", "CutScene"});
  eng::RayHit hit;
  // The nearest hit on these layers decides, so an obstacle in front of a zombie holds fire.
  const bool found = eng::physics::raycast(Cam->viewportPointToRay({0.5f, 0.5f}), hit, kRange, mask);
  // Cleared first, so firing stops as soon as the aim leaves the target.
  _Inputs->shootInput = false;
  if (found && hit.object && IsTarget(*hit.object)) _Inputs->shootInput = true;
}
