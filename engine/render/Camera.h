#pragma once
// A camera: perspective or orthographic view drawn in depth order into the screen or a render
// texture. Screen points are pixels with the origin at the bottom-left, y up; viewport points are
// 0..1 across the camera's own rectangle. The z of a screen or viewport point is the distance in
// front of the camera along its forward axis.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ray.h"
#include "engine/core/Types.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

namespace eng {

/// What a camera does with its rectangle before drawing.
enum class CameraClear {
  Skybox,      ///< sky gradient and depth
  SolidColor,  ///< backgroundColor and depth
  DepthOnly,   ///< keeps the colour of cameras drawn before (a weapon drawn over the world)
  Nothing,     ///< keeps colour and depth
};

template <>
struct EnumNames<CameraClear> {
  static std::vector<std::string_view> names() { return {"Skybox", "SolidColor", "DepthOnly", "Nothing"}; }
};

class Camera : public Component {
 public:
  /// Vertical field of view in degrees (perspective).
  float fieldOfView = 60;
  /// Clip distances in metres.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  /// Half the visible height in metres (orthographic).
  float orthographicSize = 5;
  /// Cameras draw from the lowest depth to the highest.
  float depth = 0;
  CameraClear clearFlags = CameraClear::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  /// Layers drawn (bit n = layer n).
  LayerMask cullingMask = ~0u;
  /// Designer-set layer names; when not empty they replace cullingMask on load.
  std::vector<std::string> cullingLayers;
  /// Viewport (x, y, width, height) as fractions of the target, origin bottom-left.
  Vec4 rect{0, 0, 1, 1};
  /// Draw into this image instead of the screen.
  AssetRef<RenderTexture> targetTexture;

  void fields(FieldVisitor& v) override;
  void onLoaded() override;
  void onEnabled() override;
  void onDisabled() override;
  ~Camera() override;

  /// The first enabled camera tagged "MainCamera" (in the order cameras were enabled), or nullptr.
  static Camera* main();
  /// Enabled cameras on active objects, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();

  /// Size in pixels of what the camera draws into (the render texture or the screen).
  Vec2 targetSize() const;
  /// The camera's rectangle in target pixels (x, y, width, height).
  Vec4 pixelRect() const;
  float aspect() const;
  /// World to camera (left-handed: +z ahead).
  Mat4 viewMatrix() const;
  /// Camera to clip space (OpenGL depth range).
  Mat4 projectionMatrix() const;
  Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;
  /// Ray from the near plane through a viewport point (0.5, 0.5 is the centre).
  Ray viewportPointToRay(Vec2 viewport) const;
  /// Ray from the near plane through a screen pixel.
  Ray screenPointToRay(Vec2 screen) const;
};

}  // namespace eng
