#pragma once
// Optional auto-fire on the heads-up display: while on, it holds the fire input whenever the
// centre of the view points at a zombie, a zombie dog, a turret or a turret's projectile.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

namespace eng {
class Camera;
}
class VantorFPSController;
class VantorFPSInputs;

class AutoFireScript : public eng::Behaviour {
 public:
  bool AutoFire = false;
  /// The camera whose view centre is tested.
  eng::Ref<eng::Camera> Cam;
  /// The player's inputs, taken from the controller before the first frame.
  VantorFPSInputs* _Inputs = nullptr;

  /// Length of the test ray, metres.
  static constexpr float kRange = 100;

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
  void onPhysicsStep() override;
  void Toggle_Changed(bool newVal);

  /// True when auto-fire shoots at `o`.
  static bool IsTarget(const eng::SceneObject& o);

 private:
  /// Owner of _Inputs, so that a destroyed player is never written to.
  eng::Ref<VantorFPSController> controller_;
};
