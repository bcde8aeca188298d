/*
 * Lays children out in two passes: the first collects their sizes and total length, the second
 * places them from a running cursor. In between the group may resize itself to its content, so its
 * rectangle is read again before aligning.
 */
#include "engine/ui/StackLayout.h"

#include "engine/data/Fields.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void StackLayout::arrange(RectTransform& self) {
  const auto& kids = layoutChildren(self);
  const int along = axis_ == 0 ? 0 : 1, across = 1 - along;
  // Sizes and offsets measured right and down from the upper-left corner.
  const Vec2 pad0{padding.x, padding.z};
  const Vec2 padSum{padding.x + padding.y, padding.z + padding.w};
  UiRect r = self.rect();
  std::vector<Vec2>& sizes = sizes_;
  sizes.clear();
  float total = 0;
  for (RectTransform* k : kids) {
    Vec2 s = k->size();
    const bool control = across == 0 ? childControlWidth : childControlHeight;
    if (control) s[across] = r.size()[across] - padSum[across];
    sizes.push_back(s);
    total += s[along];
  }
  // Three children of 40 with spacing 10 total 140. The check matters because size() is unsigned
  // and 0 - 1 would wrap.
  if (!kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
  if (fitToContent) {
    Vec2 size = r.size();
    size[along] = total + padSum[along];
    self.setSize(size);
    r = self.rect();
  }
  const Vec2 align = alignmentFactor(childAlignment);
  const Vec2 free = r.size() - padSum;
  // Offsets here run down from the top, so the vertical factor is flipped.
  const Vec2 alignDown{align.x, 1 - align.y};
  // With 200 free, a total of 140 and factor 0.5, the first child starts 30 after the padding.
  float cursor = pad0[along] + (free[along] - total) * alignDown[along];
  for (std::size_t i = 0; i < kids.size(); ++i) {
    Vec2 topLeft;
    topLeft[along] = cursor;
    topLeft[across] = pad0[across] + (free[across] - sizes[i][across]) * alignDown[across];
    place(*kids[i], topLeft, sizes[i]);
    cursor += sizes[i][along] + spacing;
  }
}

void StackLayout::fields(FieldVisitor& v) {
  LayoutGroup::fields(v);
  v("spacing", spacing);
  v("childControlWidth", childControlWidth);
  v("childControlHeight", childControlHeight);
}

}  // namespace eng
