#pragma once
// Base of everything attached to a scene object: behaviours, colliders, renderers, widgets.
#include <string_view>

#include "engine/scene/Ref.h"

namespace eng {

class SceneObject;
class Transform;
class Scene;
class FieldVisitor;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  /// The object this component is attached to.
  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;

  /// Own enabled flag. A component acts while it is enabled and its object is active in the scene.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  /// Enabled and on an object active in the scene.
  bool isActiveAndEnabled() const;
  /// True once destroy() was called on it or its object (it still answers until the frame ends).
  bool destroyRequested() const { return destroyRequested_; }

  /// Registered type name (what scene files write), "" if unregistered.
  std::string_view typeName() const;

  /// Designer-set fields, declared once; serves loading, cloning and the JSON record writer.
  virtual void fields(FieldVisitor&) {}

  // Moments every component may react to (behaviours get the frame moments on top).
  /// The object became active in the scene for the first time (runs even when disabled).
  virtual void onWake() {}
  /// Became enabled and active in the scene.
  virtual void onEnabled() {}
  /// Stopped being enabled or active in the scene.
  virtual void onDisabled() {}
  /// About to be destroyed (at the end of the frame of the destroy call).
  virtual void onDestroyed() {}
  /// Called once after the scene loader or a clone finished filling its fields, before wake.
  virtual void onLoaded() {}

  const LifeToken& lifeToken() const { return life_; }
  bool woken() const { return woken_; }

 private:
  friend class SceneObject;
  friend class Scene;
  SceneObject* object_ = nullptr;
  LifeToken life_ = std::make_shared<int>(0);
  bool enabled_ = true;
  bool woken_ = false;
  bool live_ = false;  // last enabled-and-active state delivered through onEnabled/onDisabled
  bool destroyRequested_ = false;
};

}  // namespace eng
