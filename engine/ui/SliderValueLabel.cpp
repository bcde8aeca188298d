/*
 * Writes a slider's value into the Text on the same object every frame. onWake looks up the text
 * and, if none is set, the parent's slider; without either one onFrame leaves things alone.
 */
#include "engine/ui/SliderValueLabel.h"

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace eng {

void SliderValueLabel::fields(FieldVisitor& v) {
  v("slider", slider);
  v("format", format);
  v("multiplier", multiplier);
}

std::string SliderValueLabel::labelFor(float value) const {
  try {
    // The format is known only at run time, so a bad one throws here. A value of 0.5 with
    // multiplier 100 and "{:.0f}%" gives "50%".
    return fmt::format(fmt::runtime(format), value * multiplier);
  } catch (const fmt::format_error&) {
    log::warnOnce("SliderValueLabel: the format \"" + format + "\" does not fit a number");
    return fmt::format("{}", value * multiplier);
  }
}

void SliderValueLabel::onWake() {
  text_.reset(object().getComponent<Text>());
  if (!slider)
    if (Transform* parent = transform().parent()) slider.reset(parent->object().getComponent<Slider>());
}

void SliderValueLabel::onFrame() {
  if (Text* t = text_.get())
    if (const Slider* s = slider.get()) t->text = labelFor(s->value());
}

}  // namespace eng
