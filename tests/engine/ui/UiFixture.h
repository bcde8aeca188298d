#pragma once
// A headless world with the input and UI systems and helpers that build small widget trees on
// an overlay canvas whose units are screen pixels (virtual screen 1280 x 720).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

/// Records the pointer events it receives as "down", "up", "click", "begin", "drag", "end",
/// "enter", "exit", "scroll".
struct PointerProbe : eng::Behaviour, eng::PointerHandler {
  std::vector<std::string> events;
  std::vector<eng::PointerEvent> received;
  /// False leaves drags and the wheel to the objects above (as a button does).
  bool takesDrag = true;
  bool wantsPointer(eng::PointerEventType t) const override {
    return takesDrag || (t != eng::PointerEventType::BeginDrag && t != eng::PointerEventType::Drag &&
                         t != eng::PointerEventType::EndDrag && t != eng::PointerEventType::Scroll);
  }
  void note(const char* what, const eng::PointerEvent& e) {
    events.push_back(what);
    received.push_back(e);
  }
  void onPointerDown(const eng::PointerEvent& e) override { note("down", e); }
  void onPointerUp(const eng::PointerEvent& e) override { note("up", e); }
  void onPointerClick(const eng::PointerEvent& e) override { note("click", e); }
  void onBeginDrag(const eng::PointerEvent& e) override { note("begin", e); }
  void onDrag(const eng::PointerEvent& e) override { note("drag", e); }
  void onEndDrag(const eng::PointerEvent& e) override { note("end", e); }
  void onPointerEnter(const eng::PointerEvent& e) override { note("enter", e); }
  void onPointerExit(const eng::PointerEvent& e) override { note("exit", e); }
  void onScroll(const eng::PointerEvent& e) override { note("scroll", e); }
  /// Events other than enter and exit.
  std::vector<std::string> presses() const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (e != "enter" && e != "exit") out.push_back(e);
    return out;
  }
};

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    eng::input().reset();
    world.engine().addSystem<eng::InputSystem>();
    ui = &world.engine().addSystem<eng::UiSystem>();
  }
  ~UiTest() override { eng::input().reset(); }

  /// A root overlay canvas with a fixed scale (1: canvas units are pixels).
  eng::SceneObject& canvas(const std::string& name = "Canvas", float scale = 1, int order = 0) {
    auto& o = world.scene().create(name);
    auto& c = o.addComponent<eng::Canvas>();
    c.scaleWithScreen = false;
    c.scaleFactor = scale;
    c.sortingOrder = order;
    o.addComponent<eng::RectTransform>();
    return o;
  }
  /// A rectangle under `parent`.
  eng::RectTransform& rect(eng::SceneObject& parent, const std::string& name, eng::Vec2 size,
                           eng::Vec2 pos = {0, 0}, eng::Vec2 pivot = {0.5f, 0.5f},
                           eng::Vec2 anchorMin = {0.5f, 0.5f}, eng::Vec2 anchorMax = {0.5f, 0.5f}) {
    auto& o = world.scene().create(name, &parent.transform());
    auto& r = o.addComponent<eng::RectTransform>();
    r.sizeDelta = size;
    r.anchoredPosition = pos;
    r.pivot = pivot;
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    return r;
  }
  /// A plain image rectangle with a pointer probe.
  PointerProbe& target(eng::SceneObject& parent, const std::string& name, eng::Vec2 size, eng::Vec2 pos = {0, 0}) {
    auto& r = rect(parent, name, size, pos);
    r.object().addComponent<eng::Image>();
    return r.object().addComponent<PointerProbe>();
  }

  void frame() { world.step(1, 0.02); }
  /// Screen point of a canvas-unit offset from the screen centre (scale 1 canvases).
  static eng::Vec2 at(float x, float y) { return {640 + x, 360 + y}; }
  /// Finger 0 down at p, a frame, up, a frame.
  void tap(eng::Vec2 p, int id = 0) {
    eng::input().touchDown(id, p);
    frame();
    eng::input().touchUp(id);
    frame();
  }

  eng::TestWorld world;
  eng::UiSystem* ui = nullptr;
};
