/*
 * Keeps the layout button and its note in step with whether the editor can be used, and hands over
 * from the settings screen to the editor.
 */
#include "menus/TouchPage.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "menus/SettingsScreen.h"
#include "progress/PlayerSettings.h"
#include "progress/TouchLayout.h"

ENG_COMPONENT(TouchPage);
ENG_OPERATION(TouchPage, EditLayout);

void TouchPage::fields(eng::FieldVisitor& v) {
  v("EditLayoutButton", EditLayoutButton);
  v("Screen", Screen);
  v("NoControlsNote", NoControlsNote);
}

void TouchPage::onWake() {
  // Climbs from the parent to the nearest ancestor with a SettingsScreen; a Screen already
  // assigned ends the loop before its first step.
  for (eng::Transform* t = transform().parent(); t && !Screen; t = t->parent())
    if (t->object().getComponent<SettingsScreen>()) Screen.reset(&t->object());
  if (EditLayoutButton)
    if (auto* b = EditLayoutButton->getComponent<eng::Button>()) b->onClick.addListener([this] { EditLayout(); });
}

void TouchPage::onFrame() {
  const bool available = TouchLayout::editorAvailable();
  // Comparing first means setActive is called only on a change, not on every frame.
  if (EditLayoutButton && EditLayoutButton->activeSelf() != available) EditLayoutButton->setActive(available);
  // The note is the button's opposite, so equal states mean that it has to flip.
  if (NoControlsNote && NoControlsNote->activeSelf() == available) NoControlsNote->setActive(!available);
}

void TouchPage::ResetPage() {
  PlayerSettings::resetTouchControls();
  TouchLayout::reset();
}

void TouchPage::EditLayout() {
  // Tested again here because the operation can be called without the button.
  if (!TouchLayout::editorAvailable()) return;
  TouchLayout::requestEditor();
  if (Screen) Screen->setActive(false);
}
