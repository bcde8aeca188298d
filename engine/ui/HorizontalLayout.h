#pragma once
// Children side by side from the left.
#include "engine/ui/StackLayout.h"

namespace eng {

class HorizontalLayout : public StackLayout {
 public:
  HorizontalLayout() : StackLayout(0) {}
};

}  // namespace eng
