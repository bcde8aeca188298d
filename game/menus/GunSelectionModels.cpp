// The weapon shop's model and skin screens of the weapon selected with "Weapon".
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/services/Prefs.h"
#include "menus/GunSelection.h"


namespace {
// Child indexes count from 0, so the lock must stay the second child of a model's button.
constexpr int kModelLockChild = 1;
}  // namespace

// Models may share a panel, and the selection then falls on the first of them: with panels {A, B,
// A}, k = 2 gives first = 0, shows A and stores GunNo 0. An index outside the list changes neither
// the panels nor GunNo.
void GunSelection::TexturePannelShow(int k) {
  WeaponClassificationss* e = entry(eng::prefs().getInt("Weapon"), "TexturePannelShow");
  if (!e) return;
  auto& panels = e->TexturesPannel;
  if (k < 0 || k >= static_cast<int>(panels.size())) {
    eng::log::warn("TexturePannelShow: the weapon has no model panel " + std::to_string(k));
    return;
  }
  int first = k;
  for (int p = 0; p < k; ++p)
    if (panels[static_cast<std::size_t>(p)] == panels[static_cast<std::size_t>(k)].get()) {
      first = p;
      break;
    }
  // The panels are hidden before the chosen one is shown, because the other order would hide it
  // again.
  for (auto& panel : panels)
    if (panel) panel->setActive(false);
  if (panels[static_cast<std::size_t>(first)]) panels[static_cast<std::size_t>(first)]->setActive(true);
  eng::prefs().setInt("GunNo", first);
}

// Takes any number. ChnageMatterials applies it and checks it against the selected model's skins,
// so this has to be called first.
void GunSelection::Changematerialindex(int n) { currentweaponvalue = n; }

void GunSelection::ChnageMatterials(const std::string& GunTag) {
  ModelRef ref = model(eng::prefs().getInt("Weapon"), eng::prefs().getInt("GunNo"), "ChnageMatterials");
  if (!ref.skins) return;
  const auto& skins = ref.skins->GunMaterial;
  if (currentweaponvalue < 0 || currentweaponvalue >= static_cast<int>(skins.size())) {
    eng::log::warn("ChnageMatterials: the model has no skin " + std::to_string(currentweaponvalue));
    return;
  }
  if (eng::SceneObject* shown = scene().findWithTag(GunTag))
    if (auto* renderer = shown->getComponent<eng::MeshRenderer>())
      if (auto material = skins[static_cast<std::size_t>(currentweaponvalue)].get()) renderer->setSharedMaterial(material);
  // The tag itself is the key, and the index is saved even when no object in the scene carries the
  // tag.
  eng::prefs().setInt(GunTag, currentweaponvalue);
}

// A model counts as bought when the string stored under its button's name equals "pistol" plus its
// index within the weapon, so model 2 needs "pistol2". Renaming a button therefore loses its
// purchase.
void GunSelection::GunModelCheck() {
  for (int i = 0; i < static_cast<int>(Weaponss.size()); ++i) {
    auto& models = Weaponss[static_cast<std::size_t>(i)].WeaponObject;
    for (int m = 0; m < static_cast<int>(models.size()); ++m) {
      const auto& button = models[static_cast<std::size_t>(m)].WeaponObject;
      if (!button) continue;
      const std::string marker = eng::prefs().getString("UnlockedGunModel" + button->object().name);
      const std::string expected = "pistol" + std::to_string(m);
      if (marker != expected) continue;
      eng::log::info(marker);
      eng::log::info(expected);
      // Every weapon has a "pistol0", so the lock is the marked button's own, not the first
      // object in the scene with that tag.
      if (eng::Transform* lock = button->child(kModelLockChild)) lock->object().setActive(false);
    }
  }
}

// The model comes first and the weapon second, the reverse of the order that model() takes.
void GunSelection::GunModelTexturesCheck(int arrayindex, int weaponindex) {
  if (weaponindex < 0) return;
  ModelRef ref = model(weaponindex, arrayindex, "GunModelTexturesCheck");
  if (!ref.skins) return;
  const auto& locks = ref.skins->Lock;
  for (int s = 0; s < static_cast<int>(locks.size()); ++s) {
    const auto& lock = locks[static_cast<std::size_t>(s)];
    if (!lock) continue;
    const std::string marker = eng::prefs().getString("UnlockedGunModelTexture" + lock->name);
    // Every model has a "texture0": hide this lock itself, not the first one with that tag.
    if (marker == "texture" + std::to_string(s)) lock->setActive(false);
  }
}
