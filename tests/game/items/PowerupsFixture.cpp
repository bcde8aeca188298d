/*
 * Assembles a small power-up level in code and offers helpers that collect a power-up and look at
 * what it produced. The constructor builds the HUD, message and inventory containers first, then
 * inactive prototypes, then the managers that refer to them, and finally steps one frame and opens
 * the power-ups page. A test goes from pickup() through touch() to the manager's stored count,
 * then finds the resulting slot with slotOf() and the running timers with bars(). Both lookups
 * skip objects whose destruction is pending, so their answers are right before the next frame.
 */
#include "PowerupsFixture.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hud/gc_PlayerDialoguesManager.h"

namespace itemstest {
namespace {

// The dialogue manager is cleared too, although the constructor creates none, because its Instance
// is shared by the whole process.
void resetStatics() {
  PowerupsManager::Instance.reset();
  Inventory::Instance.reset();
  VantorFPSController::Instance.reset();
  gc_PlayerDialoguesManager::Instance.reset();
}

eng::SceneObject& widget(eng::Scene& s, const std::string& name, eng::Transform* parent) {
  eng::SceneObject& o = s.create(name, parent);
  o.addComponent<eng::RectTransform>();
  return o;
}

}  // namespace

PowerupsFixture::PowerupsFixture() {
  resetStatics();
  world.engine().addSystem<eng::PhysicsWorld>();
  eng::Scene& s = world.scene();

  eng::SceneObject& canvas = widget(s, "Canvas", nullptr);
  hud = &widget(s, "PowerupsHUD", &canvas.transform());
  messages = &widget(s, "PickupMessagesContainer", &canvas.transform());
  eng::SceneObject& prototypes = s.createInactive("Prototypes");

  eng::SceneObject& bar = widget(s, "Timer Bar", &prototypes.transform());
  // Starts transparent, so that a test can watch the fade in from 0.
  bar.addComponent<eng::CanvasGroup>().alpha = 0;
  auto& barHud = bar.addComponent<Powerups_HUD>();
  eng::SceneObject& sliderObject = widget(s, "Slider", &bar.transform());
  eng::SceneObject& fillArea = widget(s, "Fill Area", &sliderObject.transform());
  // Green at the start, which makes the change to red at the end of the timer visible. FillImage
  // is not wired here; the bar finds this image below its slider.
  widget(s, "Fill", &fillArea.transform()).addComponent<eng::Image>().color = eng::Color{0, 1, 0, 1};
  auto& slider = sliderObject.addComponent<eng::Slider>();
  slider.setValue(1);
  barHud.durationSlider.reset(&slider);
  barHud.Icon.reset(&widget(s, "Icon", &bar.transform()).addComponent<eng::Image>());

  eng::SceneObject& slot = widget(s, "Powerup Slot", &prototypes.transform());
  slot.addComponent<eng::CanvasGroup>();
  slot.addComponent<eng::Button>();
  auto& identifier = slot.addComponent<ItemIdentifier_Powerups>();
  identifier.Icon.reset(&slot.addComponent<eng::Image>());
  identifier.powerupsCountText.reset(&widget(s, "Count", &slot.transform()).addComponent<eng::Text>());

  eng::SceneObject& message = widget(s, "Pickup Text", &prototypes.transform());
  message.addComponent<eng::Text>();

  eng::SceneObject& inventoryCanvas = widget(s, "Inventory", &canvas.transform());
  eng::SceneObject& container = widget(s, "ItemContainer", &inventoryCanvas.transform());
  slots = &widget(s, "SlotsContainer_Powerups", &container.transform());
  slots->addComponent<eng::GridLayout>().cellSize = {100, 100};

  eng::SceneObject& managers = s.createInactive("Managers");
  manager = &managers.addComponent<PowerupsManager>();
  manager->PowerupsHUDPrefab.reset(&bar);
  // Only this kind gets a named icon, which the label icon test expects to see on the pickup.
  manager->_Invincibility.icon = eng::AssetRef<eng::Sprite>("Circle");
  inventory = &managers.addComponent<Inventory>();
  inventory->_InventoryUI.slotPrefab_Powerups.reset(&slot);
  // Both managers wake here, after their prototypes are set and the named containers exist.
  managers.setActive(true);

  // Never started: only its health and its heal are used.
  eng::SceneObject& body = s.createInactive("Player");
  player = &body.addComponent<VantorFPSController>();
  // The body stays inactive, so the singleton is set by hand.
  VantorFPSController::Instance.reset(player);

  // A separate active object stands in for the player in collisions, because the controller's own
  // object is inactive. It waits at x = -20, 23 units from the pickups at x = 3.
  eng::SceneObject& feet = s.create("Player Feet");
  feet.tag = "Player";
  feet.transform().setPosition({-20, 0, 0});
  playerCollider = &feet.addComponent<eng::SphereCollider>();
  // Kinematic, so it stays where a test puts it and does not fall.
  feet.addComponent<eng::RigidBody>().setKinematic(true);
  pickupPrototypeText = &message;
  // The managers need a frame to start before the page can be switched.
  frames(1);
  inventory->OnCLick_Powerups();  // the screen opens on its weapons page
}

PowerupsFixture::~PowerupsFixture() { resetStatics(); }

// The label's names and nesting are the contract: the pickup gets no pointer to "PickupHUD" or to
// the icon and text below it. The frame at the end starts the pickup, so a test changes its
// amounts and durations after this returns and before touch().
Powerups_Pickup& PowerupsFixture::pickup(PowerupType type) {
  eng::Scene& s = world.scene();
  eng::SceneObject& root = s.createInactive("Pickup " + PowerupTypeName(type));
  root.transform().setPosition({3, 0, 0});
  root.addComponent<eng::SphereCollider>();
  eng::SceneObject& label = s.create("PickupHUD", &root.transform());
  eng::SceneObject& box = s.create("Container", &label.transform());
  s.create("Icon", &box.transform()).addComponent<eng::Image>();
  s.create("Text", &box.transform()).addComponent<eng::Text>();
  auto& p = root.addComponent<Powerups_Pickup>();
  p._PowerupType = type;
  p.PickupTextPrefab.reset(pickupPrototypeText);
  root.setActive(true);
  frames(1);
  return p;
}

// Skips the physics step, so the effects of the pickup can be checked on the next line.
void PowerupsFixture::touch(Powerups_Pickup& p) { p.onTriggerEnter(*playerCollider); }

// Using the last power-up of a kind gives nullptr at once, though the slot object still exists
// until a frame has passed.
ItemIdentifier_Powerups* PowerupsFixture::slotOf(PowerupType type) const {
  for (eng::Transform* child : slots->transform().children())
    if (!child->object().destroyRequested())
      if (auto* slot = child->object().getComponent<ItemIdentifier_Powerups>(); slot && slot->_PowerupType == type)
        return slot;
  return nullptr;
}

// Counts by component, so other children of the HUD do not matter.
int PowerupsFixture::bars() const {
  int n = 0;
  for (eng::Transform* child : hud->transform().children())
    if (!child->object().destroyRequested() && child->object().getComponent<Powerups_HUD>()) ++n;
  return n;
}

}  // namespace itemstest
