/*
 * Picks one finger per frame and publishes its movement as look input, which CameraController
 * scales into yaw and pitch.
 */
#include "player/TouchCameraInput.h"

#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "player/VantorFPSController.h"
#include "progress/TouchLayout.h"

ENG_COMPONENT(TouchCameraInput);

void TouchCameraInput::onWake() { Instance.reset(this); }

void TouchCameraInput::onFirstFrame() {
  if (VantorFPSController* player = VantorFPSController::Instance.get()) player->Inputs.useMobileInputs();
}

void TouchCameraInput::onFrame() {
  const eng::Input& in = eng::input();
  // Cleared first, so a frame without a look finger leaves no movement behind.
  InputVector = eng::Vec3{0};
  if (in.touchCount() == 0 || TouchLayout::editing()) return;
  // A finger exactly on the line still belongs to the stick's third.
  const int screen = static_cast<int>(in.screenSize().x);
  // On a 1200 pixel screen w is 400: looking needs x above 400, or below 800 when LeftHanded.
  const int w = screen / kLookAreaDivisor;
  auto looks = [&](const eng::Touch& t) {
    return LeftHanded ? t.position.x < static_cast<float>(screen - w) : t.position.x > static_cast<float>(w);
  };
  // Only the first two touches are tried; touch 0 wins if both lie in the area.
  const eng::Touch* finger = nullptr;
  if (looks(in.touch(0))) finger = &in.touch(0);
  else if (in.touchCount() > 1 && looks(in.touch(1))) finger = &in.touch(1);
  if (!finger) return;
  // The axes are swapped because the camera reads x as pitch and y as yaw.
  InputVector = eng::Vec3{finger->delta.y, finger->delta.x, 0};
}
