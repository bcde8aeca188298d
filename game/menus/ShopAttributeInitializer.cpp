/*
 * Fills a shop row from the numbers handed to it, as text and as bar positions, in one call that
 * stores nothing but the widget contents. Each widget is tested on its own, so a row may leave
 * some of them unassigned.
 */
#include "menus/ShopAttributeInitializer.h"

#include <string>

#include "engine/core/TextFormat.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

ENG_COMPONENT(ShopAttributeInitializer);

void ShopAttributeInitializer::fields(eng::FieldVisitor& v) {
  v("AttributeNameText", AttributeNameText);
  v("AttributeValueText", AttributeValueText);
  v("AttributeUpgradeValueText", AttributeUpgradeValueText);
  v("AttributeUpgradePreviewSlider", AttributeUpgradePreviewSlider);
  v("AttributeSlider", AttributeSlider);
}

void ShopAttributeInitializer::SetAttributeUI(std::string_view _atName, float _atValue, float _atUpgradeValue,
                                              float _atMaxValue, float _atMinValue, bool isMax) {
  if (AttributeNameText) AttributeNameText->text = std::string(_atName);
  if (AttributeValueText) AttributeValueText->text = eng::text::general(_atValue);
  // At maximum only this text changes: the preview bar below still takes the upgrade value passed
  // in.
  if (AttributeUpgradeValueText)
    AttributeUpgradeValueText->text = isMax ? "[MAX]" : "[" + eng::text::general(_atUpgradeValue) + "]";
  // Both bars get the same range, and get it before their values, so that each value is placed on
  // its own attribute's scale.
  for (eng::Slider* s : {AttributeUpgradePreviewSlider.get(), AttributeSlider.get()}) {
    if (!s) continue;
    s->minValue = _atMinValue;
    s->maxValue = _atMaxValue;
  }
  if (eng::Slider* s = AttributeUpgradePreviewSlider.get()) s->setValueWithoutNotify(_atUpgradeValue);
  if (eng::Slider* s = AttributeSlider.get()) s->setValueWithoutNotify(_atValue);
}
