/*
 * Connects the shop's screens to the GunSelection that holds the prices and locks. The price
 * labels look up their record by index when they are enabled and write it once, so a price that
 * changes while a label stays enabled shows at its next enabling. The two lock checks hand their
 * work to GunSelection at the same moment, and the tab switcher acts only when Showpannels is
 * called.
 */
#include "menus/ShopChecks.h"

#include "engine/core/TextFormat.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "menus/GunSelection.h"

ENG_COMPONENT(checkprice);
ENG_COMPONENT(checkpricePistol);
ENG_COMPONENT(checkpriceTexture);
ENG_COMPONENT(CheckGunModelsUnlockStatus);
ENG_COMPONENT(CheckGunModelsTexures);
ENG_COMPONENT(NewGunSelection);
ENG_OPERATION(NewGunSelection, Showpannels);

namespace {
// Takes a pointer so that a missing price leaves the label's text as it was.
void showPrice(const eng::Ref<eng::Text>& label, const int* price) {
  if (label && price) label->text = eng::text::decimal(*price);
}

}  // namespace

void checkprice::fields(eng::FieldVisitor& v) {
  v("GunSelectionPrince", GunSelectionPrince);
  v("ShowPrice", ShowPrice);
  v("WeaponNo", WeaponNo);
}

void checkprice::onEnabled() {
  if (!GunSelectionPrince) return;
  // The lookup can yield null, and the label then keeps its text; the string names the component
  // asking.
  if (WeaponClassificationss* e = GunSelectionPrince->entry(WeaponNo, "checkprice")) showPrice(ShowPrice, &e->WeaponPrice);
}

void checkpricePistol::fields(eng::FieldVisitor& v) {
  v("GunSelectionPrince", GunSelectionPrince);
  v("ShowPrice", ShowPrice);
  v("GunNo", GunNo);
  v("WeaponObjectNo", WeaponObjectNo);
}

void checkpricePistol::onEnabled() {
  if (!GunSelectionPrince) return;
  if (auto* m = GunSelectionPrince->model(GunNo, WeaponObjectNo, "checkpricePistol").model) showPrice(ShowPrice, &m->GunPrice);
}

void checkpriceTexture::fields(eng::FieldVisitor& v) {
  v("GunSelectionPrince", GunSelectionPrince);
  v("ShowPrice", ShowPrice);
  v("GunNo", GunNo);
  v("WeaponObjectNo", WeaponObjectNo);
  v("TextureNo", TextureNo);
}

void checkpriceTexture::onEnabled() {
  if (!GunSelectionPrince) return;
  auto* skins = GunSelectionPrince->model(GunNo, WeaponObjectNo, "checkpriceTexture").skins;
  // The model's record may be missing and its price list may be shorter than the skin index: with
  // three prices, 0 to 2 are read and -1 or 3 leaves the label alone.
  if (skins && TextureNo >= 0 && TextureNo < static_cast<int>(skins->Textureprice.size()))
    showPrice(ShowPrice, &skins->Textureprice[static_cast<std::size_t>(TextureNo)]);
}

void CheckGunModelsUnlockStatus::fields(eng::FieldVisitor& v) { v("Gunselect", Gunselect); }

void CheckGunModelsUnlockStatus::onEnabled() {
  if (Gunselect) Gunselect->GunModelCheck();
}

void CheckGunModelsTexures::fields(eng::FieldVisitor& v) {
  v("GunTextures", GunTextures);
  v("Arrayindex", Arrayindex);
  v("weaponindex", weaponindex);
}

void CheckGunModelsTexures::onEnabled() {
  if (GunTextures) GunTextures->GunModelTexturesCheck(Arrayindex, weaponindex);
}

void NewGunSelection::fields(eng::FieldVisitor& v) { v("Weaponspannel", Weaponspannel); }

void NewGunSelection::Showpannels(int id) {
  // Hiding every panel first leaves at most one showing. An index outside the list, such as 3 with
  // three panels, therefore hides them all.
  for (auto& panel : Weaponspannel)
    if (panel) panel->setActive(false);
  if (id >= 0 && id < static_cast<int>(Weaponspannel.size()) && Weaponspannel[static_cast<std::size_t>(id)])
    Weaponspannel[static_cast<std::size_t>(id)]->setActive(true);
}
