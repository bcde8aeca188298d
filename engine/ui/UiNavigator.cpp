/*
 * Lets keys and a gamepad work the widgets. Each update reads the input, lists the widgets
 * reachable now, and does one thing: cancel, make a first selection, submit, step a slider or move
 * on to a neighbour, in that order of precedence. The selection lives in the EventSystem, while
 * focus_ and showing_ only describe the frame drawn around it. A touch or mouse press turns
 * showing_ off without clearing the selection.
 */
#include "engine/ui/UiNavigator.h"

#include <cmath>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTree.h"

namespace eng {

namespace {

// A side step counts this many times a step straight ahead when choosing the next widget.
constexpr float kSidewaysCost = 2;

// The object counts as within itself; a null object is within nothing.
bool isWithin(const SceneObject* o, const SceneObject* ancestor) {
  for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
    if (&t->object() == ancestor) return true;
  return false;
}

// Widgets the player could tap now, in drawing order.
template <class Out>
void reachable(const UiTree& tree, Out& out) {
  for (const UiItem& item : tree.items()) {
    auto* widget = item.graphic->object().getComponent<Selectable>();
    if (!widget || !widget->isActiveAndEnabled() || !widget->isInteractable() || !item.interactable) continue;
    const UiRect b = tree.screenBounds(*item.rect, item.canvas);
    if (b.width <= 0 || b.height <= 0) continue;
    // A widget covered at its centre is left out. A hit on one of its own children, such as a
    // label, still counts as the widget.
    const UiItem* top = tree.raycast(b.center());
    if (!top || !isWithin(&top->graphic->object(), &widget->object())) continue;
    out.push_back({widget, b});
  }
}

bool pressed(const Input& in, Key key, PadButton pad) { return in.keyDown(key) || in.padButtonDown(pad); }

}  // namespace

void UiNavigator::update(const UiTree& tree, const Input& input, EventSystem& es) {
  if (input.touchCount() > 0 || input.keyDown(Key::Mouse0)) showing_ = false;

  const Vec2 stick{input.padAxis(PadAxis::LeftX), input.padAxis(PadAxis::LeftY)};
  // True only on the update in which the stick crosses the threshold, so holding it does not
  // repeat. The sign turns left and down into positive numbers.
  auto stickEdge = [&](float now, float before, float sign) { return now * sign > kStickPress && before * sign <= kStickPress; };
  Vec2 dir{0};
  // Later tests overwrite earlier ones, so one direction remains: vertical wins over horizontal,
  // and right over left.
  if (pressed(input, Key::LeftArrow, PadButton::DpadLeft) || stickEdge(stick.x, stickBefore_.x, -1)) dir = {-1, 0};
  if (pressed(input, Key::RightArrow, PadButton::DpadRight) || stickEdge(stick.x, stickBefore_.x, 1)) dir = {1, 0};
  if (pressed(input, Key::UpArrow, PadButton::DpadUp) || stickEdge(stick.y, stickBefore_.y, 1)) dir = {0, 1};
  if (pressed(input, Key::DownArrow, PadButton::DpadDown) || stickEdge(stick.y, stickBefore_.y, -1)) dir = {0, -1};
  // Stored before any return below, or a held stick would count as a new push next time.
  stickBefore_ = stick;
  const bool submit = pressed(input, Key::Return, PadButton::A) || input.keyDown(Key::KeypadEnter);
  const bool cancel = pressed(input, Key::Escape, PadButton::B);
  if (dir == Vec2{0} && !submit && !cancel) {
    // Keep the frame on the selected widget as the layout moves; drop it when it is gone.
    if (!showing_) return;
    std::vector<Candidate> all;
    reachable(tree, all);
    focus_.reset();
    for (const Candidate& c : all)
      if (&c.widget->object() == es.selected()) focus_ = c.bounds;
    // focus_ was cleared before the search, so a selected widget that is no longer reachable turns
    // the frame off.
    showing_ = focus_.has_value();
    return;
  }

  std::vector<Candidate> all;
  reachable(tree, all);
  // Points into the vector, which must not grow from here on.
  const Candidate* current = nullptr;
  for (const Candidate& c : all)
    if (&c.widget->object() == es.selected()) current = &c;

  if (cancel) {
    // Searched from the end, so that of several cancel buttons the one drawn last is pressed, and
    // only that one. No selection is needed.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if (auto* b = dynamic_cast<Button*>(it->widget); b && b->cancel) {
        b->press();
        break;
      }
    return;
  }

  if (!current && !all.empty()) {
    // The first key picks the designer's first widget, else the top-left one.
    const Candidate* pick = nullptr;
    for (const Candidate& c : all)
      if (&c.widget->object() == es.firstSelected.get()) pick = &c;
    auto top = [](const Candidate& c) { return c.bounds.y + c.bounds.height; };
    // Tops within 1 of each other count as one row, where the smaller x wins: tops of 500 and
    // 499.5 are decided by x.
    if (!pick)
      for (const Candidate& c : all)
        if (!pick || top(c) > top(*pick) + 1 || (std::abs(top(c) - top(*pick)) <= 1 && c.bounds.x < pick->bounds.x)) pick = &c;
    // pick is set here, as the loop above takes the first candidate when it has none. This key
    // press only selects, even if it was submit.
    es.select(&pick->widget->object());
    focus_ = pick->bounds;
    showing_ = true;
    return;
  }
  if (!current) return;
  showing_ = true;
  focus_ = current->bounds;

  if (submit) {
    if (auto* b = dynamic_cast<Button*>(current->widget)) b->press();
    else if (auto* t = dynamic_cast<Toggle*>(current->widget)) t->setIsOn(!t->isOn());
    return;
  }
  // Left and right change a selected slider whatever its direction; up and down go on to move the
  // selection. setValue keeps the step within the limits.
  if (auto* s = dynamic_cast<Slider*>(current->widget); s && dir.y == 0) {
    s->setValue(s->value() + dir.x * kSliderStep * (s->maxValue - s->minValue));
    return;
  }
  const Vec2 from = current->bounds.center();
  const Candidate* best = nullptr;
  float bestScore = 0;
  for (const Candidate& c : all) {
    if (&c == current) continue;
    const Vec2 d = c.bounds.center() - from;
    const float along = d.x * dir.x + d.y * dir.y;
    // Skips widgets behind the current one or level with it.
    if (along <= 1) continue;
    // The second term is the distance sideways. Going right, a widget at (100, 0) scores 100 and
    // one at (60, 30) scores 60 + 2 * 30 = 120, so the straight one wins.
    const float score = along + kSidewaysCost * std::abs(d.x * dir.y - d.y * dir.x);
    if (!best || score < bestScore) {
      best = &c;
      bestScore = score;
    }
  }
  // With nothing in that direction the selection stays where it is.
  if (!best) return;
  es.select(&best->widget->object());
  focus_ = best->bounds;
}

}  // namespace eng
