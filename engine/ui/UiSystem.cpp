/*
 * Runs the UI's part of a frame: it lays out the canvases, feeds input to the widgets and draws
 * them. beginFrame lays out before routing, so pointers are tested against current positions, and
 * the navigator follows the pointer router. present only marks the layout stale; drawing always
 * lays out again, and other readers do so through ensureLaidOut. The router, navigator and
 * renderer all work on the one tree owned here.
 */
#include "engine/ui/UiSystem.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiNavigator.h"
#include "engine/ui/UiTree.h"

#include <imgui.h>

#include <algorithm>

namespace eng {

namespace {
// The focus frame: amber, its padding, corner radius and line width as shares of the widget's height.
constexpr ImU32 kFocusFrameColour = IM_COL32(255, 200, 64, 255);
constexpr float kFocusFramePad = 0.08f;
constexpr float kFocusFrameRounding = 0.25f;
constexpr float kFocusFrameWidth = 0.06f;
}  // namespace

UiSystem::UiSystem()
    : tree_(std::make_unique<UiTree>()),
      router_(std::make_unique<PointerRouter>()),
      renderer_(std::make_unique<UiRenderer>()),
      navigator_(std::make_unique<UiNavigator>()) {}

// The render system may already be gone; it never calls the overlay while shutting down.
UiSystem::~UiSystem() = default;

Vec2 UiSystem::screenSize() const {
  return {static_cast<float>(screen::width()), static_cast<float>(screen::height())};
}

// A camera given to setCamera wins from then on, so its owner must set it again whenever it moves.
// Otherwise the main camera is read afresh on each call, and without one the view projection keeps
// its default.
UiCamera UiSystem::currentCamera() const {
  if (cameraSet_) return camera_;
  UiCamera c;
  c.screenSize = screenSize();
  if (const Camera* main = Camera::main()) c.viewProjection = main->viewProjection();
  return c;
}

void UiSystem::setCamera(const UiCamera& camera) {
  camera_ = camera;
  cameraSet_ = true;
}

void UiSystem::setWorldRaycaster(std::function<SceneObject*(Vec2)> raycaster) {
  router_->worldRaycaster = std::move(raycaster);
}

void UiSystem::layout() {
  stale_ = false;
  if (Engine* e = Engine::current()) tree_->update(e->scene(), screenSize(), currentCamera());
}

void UiSystem::ensureLaidOut() {
  if (stale_) layout();
}

void UiSystem::beginFrame() {
  layout();
  const bool allowed = inputEnabled_ && EventSystem::inputAllowed();
  if (!allowed) {
    // Cancels once, on the change from allowed to blocked; routing_ keeps later blocked frames
    // from repeating it.
    if (routing_) router_->cancelAll(input());
    routing_ = false;
    return;
  }
  routing_ = true;
  EventSystem* es = EventSystem::current();
  // Pointers are routed even without an event system, with a drag threshold of 5; keyboard and pad
  // navigation needs one.
  router_->route(*tree_, input(), es ? es->dragThreshold : 5.0f);
  if (es && es->navigation) navigator_->update(*tree_, input(), *es);
}

void UiSystem::present() { stale_ = true; }

void UiSystem::sceneUnloading(Scene&) { router_->cancelAll(input()); }

void UiSystem::attachTo(RenderSystem* render) {
  // The callback holds a pointer to this system, so the former render system must let go of it
  // before the new one takes over.
  if (render_) render_->setOverlay({});
  render_ = render;
  if (render_) render_->setOverlay([this](int w, int h) { draw(w, h); });
}

// The size arguments are unused: layout and drawing both take the size from the screen module, so
// they agree with each other.
void UiSystem::draw(int, int) {
  layout();
  if (!renderer_->initGl()) return;
  renderer_->build(*tree_, screenSize(), withFocusFrame());
  renderer_->submit();
}

UiDrawStats UiSystem::buildDrawLists() {
  layout();
  return renderer_->build(*tree_, screenSize(), withFocusFrame());
}

std::vector<std::function<void()>> UiSystem::withFocusFrame() const {
  // A copy, so the focus frame lasts for one build and does not pile up in overlays_.
  std::vector<std::function<void()>> all = overlays_;
  const std::optional<UiRect> focus = navigator_->focusRect();
  if (!focus) return all;
  const float height = screenSize().y;
  // The rectangle and height are captured by value because the function runs later, between the
  // renderer's NewFrame and Render.
  all.push_back([r = *focus, height] {
    // Over every widget; the screen's y runs up, the draw list's down.
    const float pad = std::max(3.0f, r.height * kFocusFramePad);
    // For a widget at y 100, 50 high, on a 600 high screen, the pad is 4 and the frame spans 446
    // to 504 in ImGui's coordinates. The minimums of 3 and 2 pixels keep it visible around small
    // widgets.
    ImGui::GetForegroundDrawList()->AddRect(ImVec2(r.x - pad, height - (r.y + r.height) - pad),
                                            ImVec2(r.x + r.width + pad, height - r.y + pad), kFocusFrameColour,
                                            r.height * kFocusFrameRounding, ImDrawFlags_None,
                                            std::max(2.0f, r.height * kFocusFrameWidth));
  });
  return all;
}

SceneObject* UiSystem::raycast(Vec2 screen) {
  ensureLaidOut();
  const UiItem* item = tree_->raycast(screen);
  return item ? &item->graphic->object() : nullptr;
}

}  // namespace eng
