#pragma once
// The graphics options screen of the save-slot main menu: texture quality, anti-aliasing,
// shadows, vertical sync and the screen size. Each button cycles its setting, applies it to the
// renderer at once and remembers it under a "KSX_" key; the screen size is shown first and
// applied only by its own button.
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"

namespace eng {
class Text;
}

class OptionsMenuController : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> TextureQualityValue;
  eng::Ref<eng::Text> AntiAliasingValue;
  eng::Ref<eng::Text> ShadowsValue;
  eng::Ref<eng::Text> VSyncValue;
  eng::Ref<eng::Text> ResolutionValue;
  /// Distinct (width, height) pairs of the device, in its order.
  std::vector<eng::Vec2> AllResolutions;
  /// The resolution shown (applied only by SetResolution).
  int width = 0;
  int height = 0;

  static constexpr const char* kTextureKey = "KSX_masterTextureLimit";
  static constexpr const char* kAntiAliasingKey = "KSX_antiAliasing";
  static constexpr const char* kShadowsKey = "KSX_Shadows";
  static constexpr const char* kVSyncKey = "KSX_VSync";
  static constexpr const char* kWidthKey = "KSX_Width";
  static constexpr const char* kHeightKey = "KSX_Height";

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;

  /// Reads every setting, applies it and writes its label.
  void InitializeOptionsMenu();
  void ChangeTextureQuality();
  void ChangeAntiAliasing();
  void ChangeShadows();
  void ChangeVSync();
  /// Shows the next resolution of the list (the first after the last); applies nothing.
  void ChangeResolution();
  /// Applies the shown resolution full screen and remembers it.
  void SetResolution();

  void GetSetTextureQuality();
  void GetSetAntiAliasing();
  void GetSetShadows();
  void GetSetVSync();
  void GetSetResolution();
  void RetrieveAllResolutions();

 private:
  void showResolution();
  void clickSound();
};

/// Applies the saved "KSX_" quality settings that exist to the renderer (the game calls it once
/// its systems are up, so the choices hold in every scene after a restart); the screen size stays
/// the command line's.
void applySavedGraphicsOptions();
