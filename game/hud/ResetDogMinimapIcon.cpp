/*
 * Waits kDelay seconds after the first frame, then sets one child's local scale; if that child is
 * missing, nothing happens.
 */
#include "hud/ResetDogMinimapIcon.h"

#include "engine/data/TypeRegistry.h"

ENG_COMPONENT(ResetDogMinimapIcon);
ENG_OPERATION(ResetDogMinimapIcon, ResetIconSize);

void ResetDogMinimapIcon::onFirstFrame() { invoke("ResetIconSize", kDelay, [this] { ResetIconSize(); }); }

void ResetDogMinimapIcon::ResetIconSize() {
  if (eng::Transform* icon = transform().child(kIconChild)) icon->setLocalScale(eng::Vec3{kIconScale});
}
