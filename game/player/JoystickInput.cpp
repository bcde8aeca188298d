/*
 * Turns a press or drag on the stick's background into InputVector and moves the knob to match.
 * Press and drag share OnDrag, and release puts both back to zero. Between pointer events the
 * vector keeps its last value.
 */
#include "player/JoystickInput.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/VantorFPSController.h"

ENG_COMPONENT(JoystickInput);

void JoystickInput::fields(eng::FieldVisitor& v) { v("KnobRestriction", KnobRestriction); }

void JoystickInput::onWake() {
  Instance.reset(this);
  JoystickBackgroundImage.reset(object().getComponent<eng::Image>());
  eng::SceneObject* knob = scene().find("Knob");
  // Without a Knob object the stick still steers; placeKnob then does nothing.
  KnobImage.reset(knob ? knob->getComponent<eng::Image>() : nullptr);
}

void JoystickInput::onFirstFrame() {
  if (VantorFPSController* player = VantorFPSController::Instance.get()) player->Inputs.useMobileInputs();
}

void JoystickInput::onPointerDown(const eng::PointerEvent& e) { OnDrag(e); }

void JoystickInput::onDrag(const eng::PointerEvent& e) { OnDrag(e); }

void JoystickInput::onPointerUp(const eng::PointerEvent&) {
  InputVector = eng::Vec3{0};
  placeKnob(eng::Vec2{0});
}

void JoystickInput::OnDrag(const eng::PointerEvent& pointer) {
  const eng::Image* background = JoystickBackgroundImage.get();
  const eng::RectTransform* rect = background ? background->rectTransform() : nullptr;
  if (!rect) return;
  eng::Vec2 local;
  if (!rect->screenPointToLocal(pointer.position, pointer.camera, local)) return;
  const eng::Vec2 size = rect->size();
  // Also keeps the division below from a zero size; InputVector stays as it was.
  if (size.x <= 0 || size.y <= 0) return;
  const eng::Vec2 p = local / size;
  // With the pivot at a corner the rectangle maps onto [-1, 1] on each axis.
  const float a = rect->pivot.x == 1 ? 1.0f : -1.0f;
  const float b = rect->pivot.y == 1 ? 1.0f : -1.0f;
  // With pivot.x 1, a p.x of -0.25 gives 2 * -0.25 + 1 = 0.5.
  InputVector = eng::Vec3{2 * p.x + a, 0, 2 * p.y + b};
  // Only longer vectors are shortened: a corner (1, 1) becomes about (0.71, 0.71), while small
  // pushes keep their strength.
  if (glm::length(InputVector) > 1) InputVector = glm::normalize(InputVector);
  // With KnobRestriction 2 and a width of 200, a full sideways push moves the knob 100, half the
  // width.
  placeKnob(eng::Vec2{InputVector.x * size.x / KnobRestriction, InputVector.z * size.y / KnobRestriction});
}

void JoystickInput::placeKnob(eng::Vec2 anchored) {
  if (eng::Image* knob = KnobImage.get())
    if (eng::RectTransform* r = knob->rectTransform()) r->anchoredPosition = anchored;
}
