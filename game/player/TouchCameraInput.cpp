#include "player/TouchCameraInput.h"

#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "player/VantorFPSController.h"

ENG_COMPONENT(TouchCameraInput);

void TouchCameraInput::onWake() { Instance.reset(this); }

void TouchCameraInput::onFirstFrame() {
  if (VantorFPSController* player = VantorFPSController::Instance.get()) player->Inputs.useMobileInputs();
}

void TouchCameraInput::onFrame() {
  const eng::Input& in = eng::input();
  InputVector = eng::Vec3{0};
  if (in.touchCount() == 0) return;
  // A finger exactly on the line still belongs to the stick's third.
  const int w = static_cast<int>(in.screenSize().x) / kLookAreaDivisor;
  const eng::Touch* finger = nullptr;
  if (in.touch(0).position.x > static_cast<float>(w)) finger = &in.touch(0);
  else if (in.touchCount() > 1 && in.touch(1).position.x > static_cast<float>(w)) finger = &in.touch(1);
  if (!finger) return;
  InputVector = eng::Vec3{finger->delta.y, finger->delta.x, 0};
}
