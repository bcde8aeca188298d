/*
 * Gathers the children a layout may move and positions them for the concrete layouts.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void LayoutGroup::fields(FieldVisitor& v) {
  v("padding", padding);
  v("childAlignment", childAlignment);
  v("fitToContent", fitToContent);
}

const std::vector<RectTransform*>& LayoutGroup::layoutChildren(const RectTransform& self) {
  std::vector<RectTransform*>& out = kids_;
  out.clear();
  for (Transform* c : self.transform().children()) {
    SceneObject& o = c->object();
    // Inactive children and those about to be destroyed take up no slot.
    if (!o.activeSelf() || o.destroyRequested()) continue;
    if (auto* r = o.getComponent<RectTransform>()) out.push_back(r);
  }
  return out;
}

void LayoutGroup::place(RectTransform& child, Vec2 topLeft, Vec2 size) {
  child.anchorMin = child.anchorMax = Vec2{0, 1};
  child.sizeDelta = size;
  // A 100 x 40 child with a centred pivot and top-left (10, 20) gets (60, -40), as anchored y
  // points up.
  child.anchoredPosition = {topLeft.x + child.pivot.x * size.x, -(topLeft.y + (1 - child.pivot.y) * size.y)};
}

}  // namespace eng
