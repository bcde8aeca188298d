#pragma once
// One attribute row of the upgrade shop: name, current value, the value after the next upgrade,
// and two bars (the current value over the preview of the next).
#include <string_view>

#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

class ShopAttributeInitializer : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> AttributeNameText;
  eng::Ref<eng::Text> AttributeValueText;
  eng::Ref<eng::Text> AttributeUpgradeValueText;
  eng::Ref<eng::Slider> AttributeUpgradePreviewSlider;
  eng::Ref<eng::Slider> AttributeSlider;

  void fields(eng::FieldVisitor& v) override;
  /// Fills the row; at maximum the upgrade value reads "[MAX]".
  void SetAttributeUI(std::string_view _atName, float _atValue, float _atUpgradeValue, float _atMaxValue,
                      float _atMinValue, bool isMax);
};
