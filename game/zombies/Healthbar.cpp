/*
 * Binds a slider to the health of the zombie above it in the hierarchy and registers itself there,
 * so that damage can start LerpSlider on it. The slider's range comes from the full Health at the
 * start, while the glide follows CurrentHealth. Turning to the camera runs separately, on every
 * frame.
 */
#include "zombies/Healthbar.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "zombies/MorviZombieStateManager.h"
#include "zombies/ZombieConventions.h"

ENG_COMPONENT(zombies::Healthbar);

namespace zombies {

void Healthbar::fields(eng::FieldVisitor& v) { v("lerpDuration", lerpDuration); }

// The raw pointer leads into the state manager, so it may be used only while owner_ still
// resolves.
MorviZombieHealth* Healthbar::liveHealth() const { return owner_ ? health : nullptr; }

void Healthbar::setGroupAlpha(float alpha) {
  if (auto* group = object().getComponent<eng::CanvasGroup>()) group->alpha = alpha;
}

void Healthbar::onFirstFrame() {
  auto* manager = object().getComponentInParent<MorviZombieStateManager>();
  owner_.reset(manager);
  health = manager ? &manager->ZombieHealthStats : nullptr;
  healthSlider.reset(object().getComponentInChildren<eng::Slider>(true));
  if (health) health->healthBar.reset(this);
  mainCamera.reset(zombies::mainCameraObject(scene()));
  if (health && healthSlider) {
    healthSlider->maxValue = static_cast<float>(health->Health);
    healthSlider->setValue(static_cast<float>(health->Health));
  }
}

void Healthbar::onFrame() {
  if (eng::SceneObject* camera = mainCamera.get()) {
    const eng::Vec3 target = camera->transform().position();
    // At the camera's own position there would be no direction to look in.
    if (target != transform().position()) transform().lookAt(target, eng::kUp);
  }
}

eng::Routine Healthbar::LerpSlider() {
  setGroupAlpha(1);
  float et = 0;
  while (et < lerpDuration) {
    eng::Slider* slider = healthSlider.get();
    MorviZombieHealth* h = liveHealth();
    if (slider && h) {
      const float value = slider->value();
      // The glide restarts from the present value on every frame, so it closes in faster than a
      // straight line: at half the duration, a bar at 100 heading for 60 jumps to 80, and the next
      // step starts from 80. Health is read anew each time, so a further hit moves the goal.
      slider->setValue(value + (static_cast<float>(h->CurrentHealth) - value) * eng::mathx::clamp01(et / lerpDuration));
    }
    et += eng::time().delta();
    co_await eng::nextFrame();
  }
  if (MorviZombieHealth* h = liveHealth(); h && h->CurrentHealth <= 0) scene().destroy(object());
}

eng::Routine Healthbar::HideHealthBar() {
  auto* group = object().getComponent<eng::CanvasGroup>();
  float a = group ? group->alpha : 0;
  float t = 0;
  while (t < kHideDuration) {
    // The factor is applied to the already faded alpha, so the fade speeds up.
    a *= 1 - eng::mathx::clamp01(t / kHideDuration);
    t += eng::time().delta();
    setGroupAlpha(a);
    co_await eng::nextFrame();
  }
}

}  // namespace zombies
