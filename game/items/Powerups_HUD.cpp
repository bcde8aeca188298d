/*
 * Animates one timer bar and reports the end of its effect to the manager. Initialize stores the
 * kind and duration, finds the parts to animate, then starts a fade-in and the countdown side by
 * side. The countdown drives slider and fill colour from the same elapsed time, waits briefly, and
 * then ends the effect. Missing interface parts are skipped, so the countdown still finishes.
 */
#include "items/Powerups_HUD.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "items/PowerupsManager.h"

ENG_COMPONENT(Powerups_HUD);

namespace {
// The fill's colour when the time is up.
const eng::Color kEndColor{1, 0, 0, 1};
// The slider's fill below the slider.
constexpr std::string_view kFillPath = "Fill Area/Fill";
}  // namespace

void Powerups_HUD::fields(eng::FieldVisitor& v) {
  v("_PowerupType", _PowerupType);
  v("durationSlider", durationSlider);
  v("Icon", Icon);
  v("duration", duration);
  v("FillImage", FillImage);
  v("_CanvasGroup", _CanvasGroup);
}

void Powerups_HUD::Initialize(float newDuration, const eng::AssetRef<eng::Sprite>& icon, PowerupType type) {
  _PowerupType = type;
  if (eng::Image* image = Icon.get()) image->sprite = icon;
  duration = newDuration;
  // The group and the fill are looked up before the routines start, because both routines read
  // their starting values from them.
  _CanvasGroup.reset(object().getComponent<eng::CanvasGroup>());
  if (eng::Slider* slider = durationSlider.get())
    if (eng::Transform* fill = slider->transform().find(kFillPath)) FillImage.reset(fill->object().getComponent<eng::Image>());
  startRoutine(LerpAlpha(1), "LerpAlpha");
  startRoutine(LerpSlider(), "LerpSlider");
}

eng::Routine Powerups_HUD::LerpAlpha(float a) {
  // Starting from the current opacity avoids a jump. From 0 to 1, the opacity is 0.5 after 0.25 s.
  const float start = _CanvasGroup ? _CanvasGroup->alpha : a;
  float t = 0;
  while (t < kFadeDuration) {
    if (eng::CanvasGroup* group = _CanvasGroup.get()) group->alpha = eng::mathx::lerp(start, a, t / kFadeDuration);
    t += eng::time().delta();
    co_await eng::nextFrame();
  }
  // The last step lands just short of the target; finish on it.
  if (eng::CanvasGroup* group = _CanvasGroup.get()) group->alpha = a;
}

eng::Routine Powerups_HUD::LerpSlider() {
  const float v = durationSlider ? durationSlider->value() : 0;
  const eng::Color c = FillImage ? FillImage->color : kEndColor;
  float t = 0;
  while (t < duration) {
    // The loop condition keeps k below 1, and a zero duration never reaches the division. With a
    // start value of 1 and a duration of 10, t = 4 gives k = 0.4 and a slider at 0.6.
    const float k = t / duration;
    if (eng::Slider* slider = durationSlider.get()) slider->setValue(eng::mathx::lerp(v, 0.0f, k));
    if (eng::Image* fill = FillImage.get()) fill->color = eng::mathx::lerp(c, kEndColor, k);
    t += eng::time().delta();
    co_await eng::nextFrame();
  }
  if (eng::Slider* slider = durationSlider.get()) slider->setValue(0);
  if (eng::Image* fill = FillImage.get()) fill->color = kEndColor;
  co_await eng::seconds(kEndPause);
  // The fade is started without being awaited, so it does not hold back the end of the effect.
  startRoutine(LerpAlpha(0), "LerpAlpha");
  DisableActiveStatus();
  scene().destroy(object(), kDestroyDelay);
}

void Powerups_HUD::DisableActiveStatus() {
  if (PowerupsManager* manager = PowerupsManager::Instance.get()) manager->EndEffect(_PowerupType);
}
