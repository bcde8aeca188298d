/*
 * Hangs icons under tracked objects and steers the map camera. onWake and onFirstFrame find the
 * cameras, then AttachMinimapIcon walks the MinimapIcons table and makes and colours icons for
 * objects that match its tags; later objects come in through AttachMinimapIconManually. Each
 * physics step moves the map camera over the main one and turns zoom inputs into a ZoomMinimap
 * routine. AllIcons holds the icons made, and RemoveMinimapIcon destroys only those in it.
 */
#include "hud/gc_Minimap.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/FieldLookup.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "player/VantorFPSController.h"

ENG_COMPONENT(gc_Minimap);

namespace {
constexpr std::string_view kCameraName = "MinimapCamera";
constexpr std::string_view kIconName = "MinimapIcon";
// The zombie's head collider shares the zombie's tag; only the zombie itself gets an icon.
constexpr std::string_view kHeadType = "ZombieHead";
// Looked up in the type registry by text; if no such type is found, SoldierSide returns an empty
// view and soldiers get no side icon.
constexpr std::string_view kSoldierType = "ShooterAIStateManager";
constexpr std::string_view kSideField = "_AIType";

bool carries(eng::SceneObject& o, std::string_view typeName) {
  const eng::TypeInfo* info = eng::TypeRegistry::get().find(typeName);
  return info && info->findOn && info->findOn(o);
}
}  // namespace

void gc_Minimap::fields(eng::FieldVisitor& v) {
  v("minimapIconPrefab", minimapIconPrefab);
  v("maxZoom", maxZoom);
  v("minZoom", minZoom);
  v("zoomAmount", zoomAmount);
  v("ZoomDuration", ZoomDuration);
  v("MinimapIcons", MinimapIcons);
  v("mapResolution", mapResolution);
}

void gc_Minimap::onWake() {
  Instance.reset(this);
  findCameras();
}

void gc_Minimap::onFirstFrame() {
  // The map camera may sit below this object, which wakes before its children are active.
  if (!minimapCamera || !mainCamera) findCameras();
  if (!minimapCamera) eng::log::warn("Minimap: the scene has no \"MinimapCamera\" with a camera; the map stays blank");
  AttachMinimapIcon();
}

void gc_Minimap::findCameras() {
  if (eng::Camera* main = eng::Camera::main()) mainCamera.reset(&main->transform());
  else if (eng::SceneObject* tagged = scene().findWithTag("MainCamera")) mainCamera.reset(&tagged->transform());
  eng::SceneObject* camera = scene().find(kCameraName);
  minimapCamera.reset(camera ? camera->getComponent<eng::Camera>() : nullptr);
  // A mapResolution of 0 or less keeps the image's own size. Only a different width leads to a
  // resize: with 256 set, a 512 wide image becomes 256 by 256.
  if (eng::Camera* map = minimapCamera.get(); map && mapResolution > 0)
    if (auto image = map->targetTexture.get(); image && image->width() != mapResolution)
      image->resize(mapResolution, mapResolution);
}

void gc_Minimap::onDestroyed() {
  // Another minimap may have taken Instance by now, and its reference must stay.
  if (Instance == this) Instance.reset();
}

bool gc_Minimap::ready(std::string_view what) {
  if (minimapIconPrefab) return true;
  eng::log::warnOnce("Minimap: no minimapIconPrefab, so " + std::string(what) + " get no icons");
  return false;
}

// Empty for an object without the soldier type or a readable side, which then matches neither side
// tag. The enum's name decides, or index 0 means companion when the name is empty. The view points
// at a constant, so it may be kept.
std::string_view gc_Minimap::SoldierSide(const eng::SceneObject& o) {
  // The soldier's side is read through its designer fields, so the map needs no soldier code.
  const eng::TypeInfo* info = eng::TypeRegistry::get().find(kSoldierType);
  eng::Component* soldier = info && info->findOn ? info->findOn(const_cast<eng::SceneObject&>(o)) : nullptr;
  if (!soldier) return {};
  const std::optional<eng::EnumFieldValue> side = eng::enumField(*soldier, kSideField);
  if (!side) return {};
  const bool companion = side->name.empty() ? side->index == 0 : side->name == "Companion";
  return companion ? kCompanionTag : kEnemyTag;
}

eng::SceneObject* gc_Minimap::makeIcon(eng::SceneObject& o) {
  eng::SceneObject* prefab = minimapIconPrefab.get();
  if (!prefab) return nullptr;
  // The icon is parented to its object, so it moves along and nothing has to update its place
  // later.
  eng::SceneObject& icon = scene().clone(*prefab, {.parent = &o.transform()});
  icon.name = std::string(kIconName);
  icon.transform().setLocalRotation(eng::mathx::euler(kIconEuler));
  icon.transform().setLocalPosition(kIconOffset);
  icon.setActive(true);
  AllIcons.emplace_back(&icon);
  return &icon;
}

void gc_Minimap::style(eng::SceneObject& icon, const MinimapIcon& kind) {
  icon.transform().setLocalScale(eng::Vec3{kind.iconScale});
  if (auto* renderer = icon.getComponentInChildren<eng::MeshRenderer>(true)) renderer->material().color = kind.minimapIconColor;
}

// Nothing looks for icons made before, so a second call would give each object another one.
void gc_Minimap::AttachMinimapIcon() {
  if (!ready("the level's enemies and allies")) return;
  for (const MinimapIcon& entry : MinimapIcons) {
    // A side tag is not looked up in the scene: candidates come from kSoldierTag, and SoldierSide
    // keeps those of this side.
    if (entry.Tag == kCompanionTag || entry.Tag == kEnemyTag) {
      for (eng::SceneObject* soldier : scene().findAllWithTag(kSoldierTag)) {
        if (SoldierSide(*soldier) != entry.Tag) continue;
        eng::SceneObject* icon = makeIcon(*soldier);
        if (!icon) continue;
        for (const MinimapIcon& side : MinimapIcons)
          if (side.Tag == entry.Tag) style(*icon, side);
      }
      continue;
    }
    for (eng::SceneObject* o : scene().findAllWithTag(entry.Tag)) {
      if (carries(*o, kHeadType)) continue;
      if (eng::SceneObject* icon = makeIcon(*o)) style(*icon, entry);
    }
  }
}

void gc_Minimap::AttachMinimapIconManually(eng::Transform& Tag) {
  if (!ready("late arrivals")) return;
  for (const MinimapIcon& entry : MinimapIcons)
    if (Tag.object().compareTag(entry.Tag))
      if (eng::SceneObject* icon = makeIcon(Tag.object())) style(*icon, entry);
}

// The icon is looked up in AllIcons before anything is destroyed, so an object that was not made
// here is left alone.
void gc_Minimap::RemoveMinimapIcon(eng::SceneObject* icon) {
  if (!icon) return;
  auto it = std::find_if(AllIcons.begin(), AllIcons.end(), [&](const eng::Ref<eng::SceneObject>& r) { return r.get() == icon; });
  if (it == AllIcons.end()) return;
  scene().destroy(*icon);
  AllIcons.erase(it);
}

void gc_Minimap::onPhysicsStep() {
  eng::Camera* map = minimapCamera.get();
  if (!map) return;
  if (eng::Transform* main = mainCamera.get()) {
    eng::Transform& t = map->transform();
    // The map stays above the player and turns with the view.
    const eng::Vec3 eye = main->position();
    // Height and tilt stay the map camera's own: with the view at (10, 2, -4), a map camera at
    // height 50 goes to (10, 50, -4), then takes the view's yaw and no roll.
    t.setPosition({eye.x, t.position().y, eye.z});
    t.setEulerAngles({t.eulerAngles().x, main->eulerAngles().y, 0});
  }
  VantorFPSController* player = VantorFPSController::Instance.get();
  if (!player) return;
  VantorFPSInputs& in = player->Inputs;
  // The flag is cleared here so that one press gives one step. A running zoom is stopped first, or
  // two routines would both write the size; the new one starts from the size reached.
  if (in.zoomOutInput) {
    in.zoomOutInput = false;
    stopRoutine(zoom_);
    zoom_ = startRoutine(ZoomMinimap(true));
  }
  if (in.zoomInInput) {
    in.zoomInInput = false;
    stopRoutine(zoom_);
    zoom_ = startRoutine(ZoomMinimap(false));
  }
}

eng::Routine gc_Minimap::ZoomMinimap(bool zoomOut) {
  eng::Camera* map = minimapCamera.get();
  if (!map) co_return;
  const float from = map->orthographicSize;
  // The target may lie past the range, as the clamp acts on each frame's value: from 19 with a
  // step of 2 the target is 21, and with maxZoom 20 the size stops rising halfway.
  const float to = zoomOut ? from + zoomAmount : from - zoomAmount;
  float t = 0;
  while (t < ZoomDuration) {
    // The camera is fetched again each frame, as it may be destroyed while the routine waits.
    if (eng::Camera* c = minimapCamera.get())
      c->orthographicSize = std::clamp(eng::mathx::lerp(from, to, t / ZoomDuration), minZoom, maxZoom);
    t += eng::time().delta();
    co_await eng::nextFrame();
  }
}
