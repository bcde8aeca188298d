#pragma once
// The scene's minimap: a top-down orthographic camera ("MinimapCamera") drawing into a texture
// that the HUD shows. Zombies, dogs, soldiers and companions carry flat coloured icons seen only
// by that camera. The map follows the player, turns with the view and zooms on the zoom inputs.
#include <string_view>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "hud/MinimapIcon.h"

namespace eng {
class Camera;
}

class gc_Minimap : public eng::Behaviour {
 public:
  /// The icon copied onto each tracked object: a flat object with a renderer.
  eng::Ref<eng::SceneObject> minimapIconPrefab;
  /// Orthographic size range of the minimap camera, one zoom step and its seconds.
  float maxZoom = 20;
  float minZoom = 8;
  float zoomAmount = 2;
  float ZoomDuration = 2;
  std::vector<MinimapIcon> MinimapIcons;
  /// Texels along each side of the map's image (a phone's HUD shows it small).
  int mapResolution = 256;
  static inline eng::Ref<gc_Minimap> Instance;
  eng::Ref<eng::Transform> mainCamera;
  eng::Ref<eng::Camera> minimapCamera;
  /// Every icon made so far (icons destroyed with their objects read as empty).
  std::vector<eng::Ref<eng::SceneObject>> AllIcons;

  /// The special tags that pick soldiers by side.
  static constexpr std::string_view kCompanionTag = "ShooterAI-Companion";
  static constexpr std::string_view kEnemyTag = "ShooterAI-Enemy";
  static constexpr std::string_view kSoldierTag = "ShooterAI";
  /// Where an icon sits on its object (m above its pivot), lying flat and facing up.
  static constexpr eng::Vec3 kIconOffset{0, 2, 0};
  static constexpr eng::Vec3 kIconEuler{90, 0, 0};

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onDestroyed() override;
  void onFirstFrame() override;
  void onPhysicsStep() override;

  /// The start-up pass: icons for every active tracked object.
  void AttachMinimapIcon();
  /// Icons for an object made after the start (a wave zombie as it wakes).
  void AttachMinimapIconManually(eng::Transform& Tag);
  /// Destroys one icon (a soldier's at its death); unknown icons are ignored.
  void RemoveMinimapIcon(eng::SceneObject* icon);
  /// One zoom step out (true) or in, over ZoomDuration.
  eng::Routine ZoomMinimap(bool zoomOut);

  /// The side tag of a soldier ("ShooterAI-Companion" or "ShooterAI-Enemy"), empty for others.
  static std::string_view SoldierSide(const eng::SceneObject& o);

 private:
  void findCameras();
  eng::SceneObject* makeIcon(eng::SceneObject& o);
  static void style(eng::SceneObject& icon, const MinimapIcon& kind);
  bool ready(std::string_view what);
  eng::RoutineId zoom_;
};
