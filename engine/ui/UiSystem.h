#pragma once
// Lays out and draws every active canvas of the scene, and routes pointer events to widgets.
// beginFrame (after the input system): layout, then pointer events, so widgets have reacted
// before the frame updates. present: the frame's changes are laid out when something reads them:
// draw() (the render system's overlay, after the 3D scene) lays out first, and code outside the
// frame that reads widget rectangles calls ensureLaidOut(). Headless, nothing draws, so a frame
// costs one layout. Layout and events work headless too.
#include <functional>
#include <memory>
#include <vector>

#include "engine/runtime/System.h"
#include "engine/ui/UiCamera.h"
#include "engine/ui/UiRenderer.h"

namespace eng {

class PointerRouter;
class RenderSystem;
class SceneObject;
class UiNavigator;
class UiTree;

class UiSystem : public System {
 public:
  UiSystem();
  ~UiSystem() override;
  std::string_view systemName() const override { return "ui"; }

  void beginFrame() override;
  void present() override;
  void settle() override { ensureLaidOut(); }
  void sceneUnloading(Scene& scene) override;

  /// Draws through `render`'s overlay from now on (nullptr: stop; do so before destroying
  /// this system while `render` lives on).
  void attachTo(RenderSystem* render);
  /// Lays out every canvas of the current scene for the current screen.
  void layout();
  /// Lays out when the frame's present left it to a reader (widget rectangles read between
  /// frames, a pose hash): afterwards the widgets stand where a drawn frame shows them.
  void ensureLaidOut();
  /// Lays out and draws every canvas into the current GL framebuffer of this size in pixels.
  void draw(int width, int height);
  /// Lays out and builds the draw lists without GL (tests, benchmarks); what they hold.
  UiDrawStats buildDrawLists();

  /// Camera for world-space canvases and pointer events on 3D objects (default: the main camera).
  void setCamera(const UiCamera& camera);
  /// Finds the 3D object under a screen point when no widget is hit (e.g. a physics ray).
  void setWorldRaycaster(std::function<SceneObject*(Vec2 screen)> raycaster);
  /// Switches widget input on or off, on top of the scene's event systems.
  void setInputEnabled(bool on) { inputEnabled_ = on; }
  bool inputEnabled() const { return inputEnabled_; }
  /// Developer windows drawn with Dear ImGui after the widgets (the function runs inside the frame).
  void addOverlay(std::function<void()> fn) { overlays_.push_back(std::move(fn)); }

  /// The topmost widget under a screen point that takes the pointer (nullptr when none).
  SceneObject* raycast(Vec2 screen);
  /// The laid out items (laid out first when the last frame left that to its readers).
  const UiTree& tree() {
    ensureLaidOut();
    return *tree_;
  }
  /// Keyboard and pad use of the widgets.
  const UiNavigator& navigator() const { return *navigator_; }

 private:
  Vec2 screenSize() const;
  UiCamera currentCamera() const;
  /// The overlays, and the keyboard focus frame when one shows.
  std::vector<std::function<void()>> withFocusFrame() const;

  std::unique_ptr<UiTree> tree_;
  std::unique_ptr<PointerRouter> router_;
  std::unique_ptr<UiRenderer> renderer_;
  std::unique_ptr<UiNavigator> navigator_;
  std::vector<std::function<void()>> overlays_;
  RenderSystem* render_ = nullptr;
  UiCamera camera_;
  bool cameraSet_ = false;
  bool inputEnabled_ = true;
  bool routing_ = true;
  /// The frame changed widgets after the last layout and nothing has laid them out since.
  bool stale_ = false;
};

}  // namespace eng
