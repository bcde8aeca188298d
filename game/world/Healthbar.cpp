/*
 * Shows the health of an owner found on the bar's object or above it. The first frame binds owner,
 * slider and camera and registers the bar with its owner; from then on StartLerp launches an
 * easing routine for each call, while onFrame only turns the bar. Later reads go through owner(),
 * which checks the component Ref before handing out the raw interface pointer.
 */
#include "world/Healthbar.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "world/HealthbarOwner.h"

ENG_COMPONENT(Healthbar);
ENG_OPERATION(Healthbar, StartLerp);

namespace {
constexpr std::string_view kMainCameraTag = "MainCamera";

// Every owner on the bar's object and its parents; the lowest rank wins, the nearest on a tie.
eng::Component* findOwner(eng::SceneObject& bar, HealthbarOwner*& out) {
  eng::Component* best = nullptr;
  out = nullptr;
  for (eng::Transform* t = &bar.transform(); t; t = t->parent())
    for (const auto& c : t->object().components())
      if (auto* owner = dynamic_cast<HealthbarOwner*>(c.get()); owner && !c->destroyRequested())
        if (!out || owner->healthbarRank() < out->healthbarRank()) {
          out = owner;
          best = c.get();
        }
  return best;
}
}  // namespace

void Healthbar::fields(eng::FieldVisitor& v) { v("lerpDuration", lerpDuration); }

HealthbarOwner* Healthbar::owner() const { return ownerComponent_ ? owner_ : nullptr; }

void Healthbar::onFirstFrame() {
  // Fills both halves of the pair at once: the result goes into the Ref, and the out parameter
  // writes owner_.
  ownerComponent_.reset(findOwner(object(), owner_));
  healthSlider.reset(object().getComponentInChildren<eng::Slider>(true));
  mainCamera.reset(scene().findWithTag(kMainCameraTag));
  if (!owner_) {
    eng::log::warn("Healthbar \"" + transform().path() + "\" floats over no prop, turret or soldier");
    return;
  }
  owner_->setHealthbar(this);
  if (eng::Slider* slider = healthSlider.get()) {
    // Health at this moment counts as full, so an owner starting with 80 gets a slider from its
    // minimum to 80.
    slider->maxValue = static_cast<float>(owner_->healthbarHealth());
    slider->setValue(slider->maxValue);
  }
}

void Healthbar::onFrame() {
  if (eng::SceneObject* camera = mainCamera.get()) {
    const eng::Vec3 target = camera->transform().position();
    // With equal positions there is no direction to look in.
    if (target != transform().position()) transform().lookAt(target, eng::kUp);
  }
}

void Healthbar::StartLerp() {
  if (object().activeInHierarchy() && owner()) startRoutine(LerpSlider());
}

eng::Routine Healthbar::LerpSlider() {
  if (auto* group = object().getComponent<eng::CanvasGroup>()) group->alpha = 1;
  float et = 0;
  while (et < lerpDuration) {
    eng::Slider* slider = healthSlider.get();
    HealthbarOwner* o = owner();
    if (slider && o) {
      const float value = slider->value();
      // Read in each pass, so a hit during the run moves the target. With value 100, target 60 and
      // half the time gone, the slider goes to 80.
      const float target = static_cast<float>(o->healthbarHealth());
      slider->setValue(value + (target - value) * eng::mathx::clamp01(et / lerpDuration));
    }
    et += eng::time().delta();
    co_await eng::nextFrame();
  }
  // Tested after the loop so that the bar drains before it disappears.
  HealthbarOwner* o = owner();
  if (!o || o->healthbarHealth() <= 0) scene().destroy(object());
}
