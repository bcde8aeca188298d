#pragma once
// Where a melee swing reaches: the targets in a short cone in front of the camera, gathered every
// frame and kept until a swing deals its damage.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"

namespace eng {
class Camera;
}
class VantorFPSController;

class MeleeAttackFOVProperties {
 public:
  /// Layers searched for targets.
  eng::LayerMask hitMask = 0;
  /// Layers that shield a target from the swing.
  eng::LayerMask obstacleMask = 0;
  /// Reach from the player's position (m).
  float AttackDistance = 3;
  /// Full width of the cone (degrees).
  float Angle = 35;
  /// Tags that count as targets.
  std::vector<std::string> hitTags;
  /// Targets gathered since the last swing that dealt damage, in the order they were found.
  std::vector<eng::Ref<eng::SceneObject>> visibleTargets;
  eng::Ref<VantorFPSController> _controller;
  eng::Ref<eng::Camera> _mainCamera;

  void fields(eng::FieldVisitor& v);
  void Initialize(VantorFPSController* controller);
  /// Adds every unshielded collider of a target tag within reach and inside the cone. The search
  /// stops at the first collider whose tag is not a target tag.
  void SearchAttackTargets();
  bool CheckAsTarget(std::string_view tag) const;
  /// Direction of a cone edge at `angle` degrees, turned by the camera's yaw unless global.
  eng::Vec3 DirFromAngle(float angle, bool isAngleGlobal, const eng::Camera* camera) const;

 private:
  bool listed(const eng::SceneObject& o) const;
};
