/*
 * Turns stored graphics choices into renderer settings and labels, and steps them on button
 * presses. The first frame runs InitializeOptionsMenu, whose GetSet methods each read a setting,
 * apply it and label it. The Change methods for quality settings apply and store the next value at
 * once, while ChangeResolution only moves width and height, which SetResolution later applies and
 * stores. The preference keys and the renderer's quality object are the shared state, and
 * applySavedGraphicsOptions fills the latter without needing a menu.
 */
#include "menus/OptionsMenuController.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/data/TypeRegistry.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Text.h"
#include "menus/MainMenuAudioManager.h"
#include "menus/MainMenuController.h"

ENG_COMPONENT(OptionsMenuController);
ENG_OPERATION(OptionsMenuController, InitializeOptionsMenu);
ENG_OPERATION(OptionsMenuController, ChangeTextureQuality);
ENG_OPERATION(OptionsMenuController, ChangeAntiAliasing);
ENG_OPERATION(OptionsMenuController, ChangeShadows);
ENG_OPERATION(OptionsMenuController, ChangeVSync);
ENG_OPERATION(OptionsMenuController, ChangeResolution);
ENG_OPERATION(OptionsMenuController, SetResolution);

namespace {

constexpr std::string_view kShadowDisable = "Disable";
constexpr std::string_view kShadowHardOnly = "HardOnly";
constexpr std::string_view kShadowAll = "All";

void setLabel(const eng::Ref<eng::Text>& label, std::string_view text) {
  if (label) label->text = std::string(text);
}

// The shadow mode a stored string names; false for any other string.
bool shadowMode(std::string_view stored, eng::ShadowQuality& mode) {
  // The match is exact, including case. An unknown string leaves mode untouched, so callers must
  // test the result before using it.
  if (stored == kShadowDisable) mode = eng::ShadowQuality::Disable;
  else if (stored == kShadowHardOnly) mode = eng::ShadowQuality::HardOnly;
  else if (stored == kShadowAll) mode = eng::ShadowQuality::All;
  else return false;
  return true;
}

// 1920 and 1080 give "1920 X 1080".
std::string resolutionLabel(int w, int h) { return std::to_string(w) + " X " + std::to_string(h); }

// Stored settings outside what the renderer takes are pulled into range, so a damaged or
// hand-edited store cannot ask for a texture drop of 40 levels or 1000 samples.
constexpr int kMaxTextureLimit = 3;
constexpr int kMaxSamples = 8;
constexpr int kMaxVSync = 1;

// A missing key counts as 0. With hi at 3, a stored 40 becomes 3 and a stored -2 becomes 0.
int storedClamped(const char* key, int hi) { return std::clamp(eng::prefs().getInt(key, 0), 0, hi); }

// The listed pair nearest to (w, h) by squared distance; (w, h) itself when listed or the list is empty.
eng::Vec2 nearestListed(const std::vector<eng::Vec2>& list, int w, int h) {
  const eng::Vec2 want(static_cast<float>(w), static_cast<float>(h));
  // min_element on an empty list would return its end, which must not be dereferenced.
  if (list.empty()) return want;
  // For a wanted 1900 by 1000, 1920 by 1080 scores 400 + 6400 = 6800 and 1280 by 720 scores 384400
  // + 78400 = 462800, so the first is chosen. On a tie the earlier entry wins. The root is left
  // out because it would not change the order.
  return *std::min_element(list.begin(), list.end(), [&](const eng::Vec2& a, const eng::Vec2& b) {
    const eng::Vec2 da = a - want, db = b - want;
    return da.x * da.x + da.y * da.y < db.x * db.x + db.y * db.y;
  });
}

}  // namespace

void OptionsMenuController::fields(eng::FieldVisitor& v) {
  v("TextureQualityValue", TextureQualityValue);
  v("AntiAliasingValue", AntiAliasingValue);
  v("ShadowsValue", ShadowsValue);
  v("VSyncValue", VSyncValue);
  v("ResolutionValue", ResolutionValue);
  v("AllResolutions", AllResolutions);
  v("width", width);
  v("height", height);
}

void OptionsMenuController::onFirstFrame() { InitializeOptionsMenu(); }

// RetrieveAllResolutions must run before GetSetResolution, which looks for the stored size in the
// list it fills. The other steps do not depend on each other.
void OptionsMenuController::InitializeOptionsMenu() {
  GetSetTextureQuality();
  GetSetAntiAliasing();
  GetSetShadows();
  GetSetVSync();
  RetrieveAllResolutions();
  GetSetResolution();
}

void OptionsMenuController::GetSetTextureQuality() {
  const int v = storedClamped(kTextureKey, kMaxTextureLimit);
  // Indexed by the texture limit, where a higher number means lower quality: 0 is ULTRA and 3 is
  // LOW. The array must grow together with kMaxTextureLimit.
  static constexpr std::string_view kLabels[] = {"ULTRA", "HIGH", "MEDIUM", "LOW"};
  if (v >= 0 && v < 4) setLabel(TextureQualityValue, kLabels[v]);
  eng::quality().masterTextureLimit = v;
}

void OptionsMenuController::GetSetAntiAliasing() {
  const int v = storedClamped(kAntiAliasingKey, kMaxSamples);
  if (v == 0) setLabel(AntiAliasingValue, "Disabled");
  else if (v == 2 || v == 4 || v == 8) setLabel(AntiAliasingValue, std::to_string(v) + "X");
  eng::quality().antiAliasing = v;
}

void OptionsMenuController::GetSetShadows() {
  const std::string stored = eng::prefs().getString(kShadowsKey, kShadowAll);
  eng::ShadowQuality mode{};
  // An unknown stored name leaves both the label and the renderer's shadow mode as they were.
  if (!shadowMode(stored, mode)) return;
  // Indexed by the enum's numeric value, so the order must stay that of eng::ShadowQuality.
  static constexpr std::string_view kLabels[] = {"Disable", "Hard", "Hard & Soft"};
  setLabel(ShadowsValue, kLabels[static_cast<int>(mode)]);
  eng::quality().shadows = mode;
}

void OptionsMenuController::GetSetVSync() {
  const int v = storedClamped(kVSyncKey, kMaxVSync);
  if (v == 1) setLabel(VSyncValue, "Enabled");
  else if (v == 0) setLabel(VSyncValue, "Disabled");
  eng::quality().vSyncCount = v;
}

void OptionsMenuController::RetrieveAllResolutions() {
  // A device may list one size several times, for instance once per refresh rate; only the first
  // is kept. The list is not cleared, and the same test keeps a second run from adding the pairs
  // again.
  for (const eng::Resolution& r : eng::screen::resolutions()) {
    const eng::Vec2 pair(static_cast<float>(r.width), static_cast<float>(r.height));
    if (std::find(AllResolutions.begin(), AllResolutions.end(), pair) == AllResolutions.end())
      AllResolutions.push_back(pair);
  }
}

void OptionsMenuController::GetSetResolution() {
  // Each side falls back to the present screen size on its own, so a store with only a width still
  // gives a full pair.
  width = eng::prefs().getInt(kWidthKey, eng::screen::width());
  height = eng::prefs().getInt(kHeightKey, eng::screen::height());
  // A stored size may come from another display, so it is moved to the nearest listed one. With
  // neither key stored, the present screen size is used as it is, even when unlisted.
  if (eng::prefs().hasKey(kWidthKey) || eng::prefs().hasKey(kHeightKey)) {
    const eng::Vec2 listed = nearestListed(AllResolutions, width, height);
    width = static_cast<int>(listed.x);
    height = static_cast<int>(listed.y);
  }
  // This applies the size but does not store it; only SetResolution writes the keys.
  eng::screen::setResolution(width, height, true);
  showResolution();
}

void OptionsMenuController::ChangeTextureQuality() {
  // The step starts from the renderer's present limit, not from the stored key, and runs 0, 1, 2,
  // 3 and back to 0.
  const int current = eng::quality().masterTextureLimit;
  int next = current;
  std::string_view label;
  switch (current) {
    case 0: next = 1, label = "High"; break;
    case 1: next = 2, label = "Medium"; break;
    case 2: next = 3, label = "Low"; break;
    case 3: next = 0, label = "Ultra"; break;
    default: break;
  }
  // The label is empty only when the present value is outside the cycle; the shown text then stays
  // and the value is kept.
  if (!label.empty()) setLabel(TextureQualityValue, label);
  eng::quality().masterTextureLimit = next;
  eng::prefs().setInt(kTextureKey, next);
  clickSound();
}

void OptionsMenuController::ChangeAntiAliasing() {
  // The cycle starts from the stored sample count and runs 0, 2, 4, 8 and back to 0. A count
  // outside these steps is kept and the label stays.
  const int current = eng::prefs().getInt(kAntiAliasingKey, 0);
  int next = current;
  std::string_view label;
  switch (current) {
    case 0: next = 2, label = "2X"; break;
    case 2: next = 4, label = "4X"; break;
    case 4: next = 8, label = "8X"; break;
    case 8: next = 0, label = "Disabled"; break;
    default: break;
  }
  if (!label.empty()) setLabel(AntiAliasingValue, label);
  eng::quality().antiAliasing = next;
  eng::prefs().setInt(kAntiAliasingKey, next);
  clickSound();
}

void OptionsMenuController::ChangeShadows() {
  const std::string current = eng::prefs().getString(kShadowsKey, kShadowAll);
  // This is a view into current, which therefore has to live until setString below has read it. A
  // stored name outside the cycle passes through unchanged.
  std::string_view next = current;
  std::string_view label;
  if (current == kShadowDisable) next = kShadowHardOnly, label = "Hard";
  else if (current == kShadowHardOnly) next = kShadowAll, label = "Hard & Soft";
  else if (current == kShadowAll) next = kShadowDisable, label = "Disabled";
  eng::ShadowQuality mode{};
  // The renderer is changed only for a name that shadowMode knows.
  if (shadowMode(next, mode)) eng::quality().shadows = mode;
  if (!label.empty()) setLabel(ShadowsValue, label);
  eng::prefs().setString(kShadowsKey, next);
  clickSound();
}

void OptionsMenuController::ChangeVSync() {
  const int current = eng::prefs().getInt(kVSyncKey, 0);
  int next = current;
  if (current == 1) next = 0, setLabel(VSyncValue, "Disabled");
  else if (current == 0) next = 1, setLabel(VSyncValue, "Enabled");
  eng::quality().vSyncCount = next;
  eng::prefs().setInt(kVSyncKey, next);
  clickSound();
}

void OptionsMenuController::ChangeResolution() {
  // The search compares whole pairs exactly, which works because screen sizes are small whole
  // numbers that a float holds without rounding.
  const eng::Vec2 current(static_cast<float>(width), static_cast<float>(height));
  const auto at = std::find(AllResolutions.begin(), AllResolutions.end(), current);
  // A size that is not in the list, or an empty list, leaves width and height as they are; the
  // label is still redrawn and the click still sounds.
  if (at != AllResolutions.end()) {
    const auto next = std::next(at) == AllResolutions.end() ? AllResolutions.begin() : std::next(at);
    width = static_cast<int>(next->x);
    height = static_cast<int>(next->y);
  }
  showResolution();
  clickSound();
}

void OptionsMenuController::SetResolution() {
  eng::screen::setResolution(width, height, true);
  eng::prefs().setInt(kWidthKey, width);
  eng::prefs().setInt(kHeightKey, height);
  clickSound();
}

void OptionsMenuController::showResolution() { setLabel(ResolutionValue, resolutionLabel(width, height)); }

void OptionsMenuController::clickSound() {
  // The clip name comes from a MainMenuController on this same object; without one the buttons
  // work silently.
  if (auto* menu = object().getComponent<MainMenuController>()) playMenuClip(menu->ButtonClickSFX);
}

// Texture, anti-aliasing and vertical sync are touched only when their key exists, so the
// renderer's own values survive a first start. They pass through the same clamping as on the
// options screen.
void applySavedGraphicsOptions() {
  eng::QualitySettings& q = eng::quality();
  eng::Prefs& p = eng::prefs();
  if (p.hasKey(OptionsMenuController::kTextureKey))
    q.masterTextureLimit = storedClamped(OptionsMenuController::kTextureKey, kMaxTextureLimit);
  if (p.hasKey(OptionsMenuController::kAntiAliasingKey))
    q.antiAliasing = storedClamped(OptionsMenuController::kAntiAliasingKey, kMaxSamples);
  if (p.hasKey(OptionsMenuController::kVSyncKey)) q.vSyncCount = storedClamped(OptionsMenuController::kVSyncKey, kMaxVSync);
  eng::ShadowQuality mode{};
  // Shadows have no key test: a missing key reads as "All", and an unknown name changes nothing.
  if (shadowMode(p.getString(OptionsMenuController::kShadowsKey, kShadowAll), mode)) q.shadows = mode;
}
