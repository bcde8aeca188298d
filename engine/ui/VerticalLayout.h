#pragma once
// Children stacked from the top down (pickup messages, menus).
#include "engine/ui/StackLayout.h"

namespace eng {

class VerticalLayout : public StackLayout {
 public:
  VerticalLayout() : StackLayout(1) {}
};

}  // namespace eng
