#pragma once
// The touch layout editor, over the on-screen controls themselves: a frame on every control
// (drag it to move the control), and a bar with the selected control's size and opacity, RESET
// (the designed layout) and DONE. The settings screen asks for it (TouchLayout::requestEditor);
// it hides the panels named in HideWhileEditing while it is up and reopens ReturnTo when done.
// Changes show at once and are saved when a drag ends, when the selection changes and on DONE.
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"
#include "progress/PlayerSettings.h"
#include "progress/TouchLayout.h"

namespace eng {
class Image;
class SceneObject;
class Slider;
class Text;
}  // namespace eng

class TouchControlsLayout;
class TouchControlHandle;

class TouchLayoutEditor : public eng::Behaviour {
 public:
  /// The bar (inactive until the editor opens).
  eng::Ref<eng::SceneObject> Bar;
  eng::Ref<eng::Text> SelectedName;
  eng::Ref<eng::Slider> SizeSlider;
  eng::Ref<eng::Slider> OpacitySlider;
  /// Template of the frame laid over each control.
  std::string HandleTemplate = "TouchLayoutHandle";
  eng::Color HandleColor{1, 1, 1, 0.18f};
  eng::Color SelectedHandleColor{1, 0.78f, 0.25f, 0.45f};
  std::vector<eng::Ref<eng::SceneObject>> HideWhileEditing;
  eng::Ref<eng::SceneObject> ReturnTo;
  /// The child of a control whose text names it on the bar.
  std::string LabelChild = "Label";

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onFrame() override;
  void onDisabled() override;

  /// Opens the editor over the scene's controls rig (nothing when there is none).
  void Open();
  /// Saves and closes.
  void Done();
  /// Back to the designed layout (saved).
  void ResetLayout();
  void Select(const std::string& control);
  /// Moves a control by `delta` rig units as the player sees it.
  void MoveBy(const std::string& control, eng::Vec2 delta);
  /// Saves the layout as it is.
  void Commit();

  bool open() const { return open_; }
  const std::string& selected() const { return selected_; }

 private:
  TouchLayout::Control& entry(const std::string& control);
  void preview();
  /// Saves and takes the frames and the bar away; back to the settings screen when asked.
  void close(bool backToScreen);
  void showSelection();
  void makeHandles();
  std::string shownName(const std::string& control) const;

  eng::Ref<TouchControlsLayout> rig_;
  std::vector<eng::Ref<TouchControlHandle>> handles_;
  std::vector<TouchLayout::Control> layout_;
  PlayerSettings::Values settings_;
  std::vector<eng::Ref<eng::SceneObject>> hidden_;
  std::string selected_;
  bool open_ = false;
  bool dirty_ = false;
};
