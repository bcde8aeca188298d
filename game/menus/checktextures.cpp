/*
 * Reads the saved skin index once, on the first frame, and sets the matching material; a choice
 * saved later does not reach a model that has already started.
 */
#include "menus/checktextures.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Prefs.h"

ENG_COMPONENT(checktextures);

void checktextures::fields(eng::FieldVisitor& v) {
  v("tag", tag);
  v("materials", materials);
}

void checktextures::onFirstFrame() {
  // With no materials even the fallback index 0 would be out of range.
  if (materials.empty()) return;
  int index = eng::prefs().getInt(tag, 0);
  // With four skins, 0 to 3 are accepted; -1 or 4 is logged and becomes 0.
  if (index < 0 || index >= static_cast<int>(materials.size())) {
    eng::log::warnOnce("Saved skin " + std::to_string(index) + " of \"" + tag + "\" is past its " +
                       std::to_string(materials.size()) + " skins; showing the first");
    index = 0;
  }
  auto* renderer = object().getComponent<eng::MeshRenderer>();
  auto material = materials[static_cast<std::size_t>(index)].get();
  // Without a renderer, or with an empty material slot, the model keeps the material it has.
  if (renderer && material) renderer->setSharedMaterial(material);
}
