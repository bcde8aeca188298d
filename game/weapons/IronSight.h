#pragma once
// Aiming down the sights: the firearm slides to its aim pose, the main camera zooms, the screen
// vignette scales and the game slows down; the reverse tween brings everything back to the hip.
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/SceneObject.h"

struct IronSight {
  bool useIronsight = true;
  /// True while the weapon rests at the hip; false from the start of an aim until it is back.
  bool canTween = true;
  /// The object named "ScreenVignett", found by Init.
  eng::Ref<eng::SceneObject> vignetteImage;
  /// The aim pose: local position and local Euler angles (degrees).
  eng::Vec3 tweenPosition{0};
  eng::Vec3 tweenRotation{0};
  /// Main camera field of view while aimed (degrees).
  float tweenFOVTo = 50;
  float tweenVignetteScaleTo = 1;
  /// Engine time scale while aimed.
  float tweenTimescaleTo = 0.5f;
  /// Seconds into or out of the aim (scaled time, so slow motion stretches it).
  float ironsightTweenDuration = 0.25f;
  float cacheFov = 0;
  float cacheVignetteScale = 0;
  float cacheTimescale = 0;
  /// The hip pose, captured at the first tween request.
  eng::Vec3 cachePos{0};
  eng::Quat cacheRot{1, 0, 0, 0};
  eng::Ref<eng::SceneObject> _weaponObject;

  /// Time scales below this belong to pauses and frozen screens; the aim never writes over them,
  /// and never returns to one.
  static constexpr float kPausedBelow = 0.01f;

  void fields(eng::FieldVisitor& v);
  /// Called by the firearm before its first frame with the hip field of view and time scale.
  void Init(float fov, float timescale, eng::SceneObject& wpnObject);
  /// The tween towards the aim (true) or the hip (false); ends at once when already there or
  /// on the way. One step per frame.
  eng::Routine tweenIronSight(bool ironSightInput);
  /// Starts tweenIronSight on `owner`, unless it is a hip request while a return to the hip runs
  /// already (one return tween at a time).
  void startTween(eng::Behaviour& owner, bool ironSightInput);

 private:
  static void writeTimeScale(float target, float t);
  eng::Ref<eng::Behaviour> returnOwner_;
  eng::RoutineId returnId_;
};
