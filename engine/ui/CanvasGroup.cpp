/*
 * Finds the opacity and input flags in force on an object by walking from it up through its
 * ancestors.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"

namespace eng {

void CanvasGroup::fields(FieldVisitor& v) {
  v("alpha", alpha);
  v("interactable", interactable);
  v("blocksRaycasts", blocksRaycasts);
  v("ignoreParentGroups", ignoreParentGroups);
}

GroupEffect groupEffectOf(const SceneObject& o) {
  GroupEffect e;
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->object().componentsOfType<CanvasGroup>()) {
      if (!g->enabled()) continue;
      // Alphas of 0.5 on parent and child give 0.25.
      e.alpha *= g->alpha;
      e.interactable = e.interactable && g->interactable;
      e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
      stop = stop || g->ignoreParentGroups;
    }
    // Tested after the inner loop, so the stopping group and its siblings on the same object still
    // count.
    if (stop) break;
  }
  return e;
}

}  // namespace eng
