/*
 * Makes the widget components known to the type registry by name and exposes two setters as named
 * operations. A static initializer at the end runs the registration on load.
 */
#include "engine/ui/UiTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SliderValueLabel.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayout.h"

namespace eng {

void registerUiTypes() {
  TypeRegistry& r = TypeRegistry::get();
  // Scene files refer to types by these strings, so changing one breaks the files that use it.
  r.add<RectTransform>("RectTransform");
  r.add<Canvas>("Canvas");
  r.add<CanvasGroup>("CanvasGroup");
  r.add<Text>("Text");
  r.add<SliderValueLabel>("SliderValueLabel");
  r.add<Image>("Image");
  r.add<RawImage>("RawImage");
  r.add<Button>("Button");
  r.add<PointerEvents>("PointerEvents");
  r.add<Toggle>("Toggle");
  r.add<Slider>("Slider");
  r.add<GridLayout>("GridLayout");
  r.add<VerticalLayout>("VerticalLayout");
  r.add<HorizontalLayout>("HorizontalLayout");
  r.add<ScrollView>("ScrollView");
  r.add<EventSystem>("EventSystem");
  r.addOperation("Slider", "SetValue", &Slider::setValue);
  r.addOperation("Toggle", "SetIsOn", &Toggle::setIsOn);
}

namespace {
// The comma expression makes the call and then yields true, which gives the constant a value to be
// initialised with.
const bool kRegistered = (registerUiTypes(), true);
}  // namespace

}  // namespace eng
