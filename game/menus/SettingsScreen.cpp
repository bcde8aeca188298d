/*
 * Binds the settings widgets to the stored player settings and volumes, and saves by comparison
 * instead of by change events. onWake finds the widgets by path, sets their ranges and connects
 * the buttons. show() loads the stored values into both the widgets and the shown_ copies, and
 * saveChanges() later compares the two and saves what differs. Anything that changes the store
 * from here must call show() afterwards, or the widgets and copies go stale.
 */
#include "menus/SettingsScreen.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "menus/SettingsPage.h"
#include "menus/VolumeSettings.h"

ENG_COMPONENT(SettingsScreen);
ENG_OPERATION(SettingsScreen, ResetToDefaults);
ENG_OPERATION(SettingsScreen, ShowPage);

void SettingsScreen::fields(eng::FieldVisitor& v) {
  v("Pages", Pages);
  v("TabColor", TabColor);
  v("ShownTabColor", ShownTabColor);
}

namespace {

// The pages and RESET and DONE sit in the screen's box, the general page's widgets in its page.
constexpr const char* kBox = "Box/";
constexpr const char* kGeneralPage = "Box/General/";
constexpr const char* kTouchPage = "Box/Touch/";
constexpr const char* kTabs = "Box/Tabs/";

// Finds a widget by its path under the screen, such as "Box/General/Touch Look". A missing object
// or component gives a warning and null, and the rest of the code accepts null, so a layout may
// lack a widget.
template <class T>
T* widget(eng::SceneObject& screen, std::string_view name, const char* under = kGeneralPage) {
  eng::Transform* t = screen.transform().find(std::string(under) + std::string(name));
  T* w = t ? t->object().getComponent<T>() : nullptr;
  if (!w) eng::log::warnOnce(fmt::format("SettingsScreen: no \"{}\" among its widgets", name));
  return w;
}

void range(eng::Slider* s, float lo, float hi) {
  if (!s) return;
  s->minValue = lo;
  s->maxValue = hi;
}

// For a missing widget the caller's own value comes back, so it compares as unchanged and is not
// overwritten in the store.
float valueOf(const eng::Ref<eng::Slider>& s, float otherwise) { return s ? s->value() : otherwise; }
bool valueOf(const eng::Ref<eng::Toggle>& t, bool otherwise) { return t ? t->isOn() : otherwise; }

// Values loaded from the store are set without notifying, so listeners do not take them for a
// change by the player.
void put(const eng::Ref<eng::Slider>& s, float v) {
  if (s) s->setValueWithoutNotify(v);
}
void put(const eng::Ref<eng::Toggle>& t, bool on) {
  if (t) t->setIsOnWithoutNotify(on);
}

}  // namespace

void SettingsScreen::onWake() {
  eng::SceneObject& o = object();
  touchLook_.reset(widget<eng::Slider>(o, "Touch Look"));
  mouseLook_.reset(widget<eng::Slider>(o, "Mouse Look"));
  padLook_.reset(widget<eng::Slider>(o, "Gamepad Look"));
  fieldOfView_.reset(widget<eng::Slider>(o, "Field Of View"));
  sound_.reset(widget<eng::Slider>(o, "Sound Volume"));
  music_.reset(widget<eng::Slider>(o, "Music Volume"));
  invertLook_.reset(widget<eng::Toggle>(o, "Invert Look"));
  subtitles_.reset(widget<eng::Toggle>(o, "Subtitles"));
  safeAreaMargin_.reset(widget<eng::Slider>(o, "Screen Margin"));
  controlsScale_.reset(widget<eng::Slider>(o, "Controls Size", kTouchPage));
  controlsOpacity_.reset(widget<eng::Slider>(o, "Controls Opacity", kTouchPage));
  leftHanded_.reset(widget<eng::Toggle>(o, "Left Handed", kTouchPage));
  // Limits come from PlayerSettings, so the slider ends and the settings' own bounds cannot drift
  // apart.
  range(controlsScale_.get(), PlayerSettings::kMinControlsScale, PlayerSettings::kMaxControlsScale);
  range(controlsOpacity_.get(), PlayerSettings::kMinControlsOpacity, PlayerSettings::kMaxControlsOpacity);
  for (eng::Slider* s : {touchLook_.get(), mouseLook_.get(), padLook_.get()})
    range(s, PlayerSettings::kMinLook, PlayerSettings::kMaxLook);
  range(fieldOfView_.get(), PlayerSettings::kMinFieldOfView, PlayerSettings::kMaxFieldOfView);
  range(safeAreaMargin_.get(), PlayerSettings::kMinSafeAreaMargin, PlayerSettings::kMaxSafeAreaMargin);
  range(sound_.get(), 0, 1);
  range(music_.get(), 0, 1);
  // A toggle shows its "Check" child while on.
  for (eng::Toggle* t : {invertLook_.get(), subtitles_.get(), leftHanded_.get()})
    if (t && !t->graphic)
      if (eng::Transform* check = t->transform().find("Check")) t->graphic.reset(check->object().getComponent<eng::Image>());
  if (auto* reset = widget<eng::Button>(o, "Reset", kBox)) reset->onClick.addListener([this] { ResetToDefaults(); });
  if (auto* done = widget<eng::Button>(o, "Done", kBox)) done->onClick.addListener([this] { object().setActive(false); });
  // Each name in Pages must match both a tab button under "Box/Tabs/" and a page under "Box/". The
  // name is captured by copy because the listener outlives this loop.
  for (const std::string& page : Pages)
    if (auto* tab = widget<eng::Button>(o, page, kTabs)) tab->onClick.addListener([this, page] { ShowPage(page); });
  if (!Pages.empty()) ShowPage(Pages.front());
}

void SettingsScreen::onEnabled() { show(); }

void SettingsScreen::ShowPage(const std::string& page) {
  // An unknown name leaves the present page showing and shownPage_ unchanged.
  if (std::find(Pages.begin(), Pages.end(), page) == Pages.end()) {
    eng::log::warnOnce(fmt::format("SettingsScreen: no page \"{}\"", page));
    return;
  }
  shownPage_ = page;
  // Every page is visited, not just the old and new ones, so exactly the chosen one ends up active
  // whatever state the scene was saved in.
  for (const std::string& p : Pages) {
    if (eng::Transform* t = object().transform().find(kBox + p)) t->object().setActive(p == page);
    if (eng::Transform* t = object().transform().find(kTabs + p))
      if (auto* image = t->object().getComponent<eng::Image>()) image->color = p == page ? ShownTabColor : TabColor;
  }
}

void SettingsScreen::show() {
  shown_ = PlayerSettings::load();
  // A volume that was never saved counts as full, 1.
  shownSound_ = VolumeSettings::saved(VolumeChannel::Sound).value_or(1.0f);
  shownMusic_ = VolumeSettings::saved(VolumeChannel::Music).value_or(1.0f);
  put(touchLook_, shown_.touchLook);
  put(mouseLook_, shown_.mouseLook);
  put(padLook_, shown_.padLook);
  put(fieldOfView_, shown_.fieldOfView);
  put(invertLook_, shown_.invertLook);
  put(subtitles_, shown_.subtitles);
  put(safeAreaMargin_, shown_.safeAreaMargin);
  put(controlsScale_, shown_.touchControlsScale);
  put(controlsOpacity_, shown_.touchControlsOpacity);
  put(leftHanded_, shown_.leftHanded);
  put(sound_, shownSound_);
  put(music_, shownMusic_);
}

// Starts from base, so a setting whose widget is missing keeps its value there. A new setting
// needs a line here, one in show() and one in the comparison of saveChanges().
PlayerSettings::Values SettingsScreen::fromWidgets(const PlayerSettings::Values& base) const {
  PlayerSettings::Values v = base;
  v.touchLook = valueOf(touchLook_, v.touchLook);
  v.mouseLook = valueOf(mouseLook_, v.mouseLook);
  v.padLook = valueOf(padLook_, v.padLook);
  v.fieldOfView = valueOf(fieldOfView_, v.fieldOfView);
  v.invertLook = valueOf(invertLook_, v.invertLook);
  v.subtitles = valueOf(subtitles_, v.subtitles);
  v.safeAreaMargin = valueOf(safeAreaMargin_, v.safeAreaMargin);
  v.touchControlsScale = valueOf(controlsScale_, v.touchControlsScale);
  v.touchControlsOpacity = valueOf(controlsOpacity_, v.touchControlsOpacity);
  v.leftHanded = valueOf(leftHanded_, v.leftHanded);
  return v;
}

void SettingsScreen::onFrame() { saveChanges(); }

// A change made in the frame the screen closes is kept too.
void SettingsScreen::onDisabled() { saveChanges(); }

// Runs each frame but writes only on a difference. One changed field saves the whole set, and
// shown_ takes what save returns as the basis for the next comparison.
void SettingsScreen::saveChanges() {
  const PlayerSettings::Values v = fromWidgets(shown_);
  if (v.touchLook != shown_.touchLook || v.mouseLook != shown_.mouseLook || v.padLook != shown_.padLook ||
      v.fieldOfView != shown_.fieldOfView || v.invertLook != shown_.invertLook || v.subtitles != shown_.subtitles ||
      v.touchControlsScale != shown_.touchControlsScale || v.touchControlsOpacity != shown_.touchControlsOpacity ||
      v.leftHanded != shown_.leftHanded || v.safeAreaMargin != shown_.safeAreaMargin)
    shown_ = PlayerSettings::save(v);
  // The volumes are stored apart from the player settings, each with its own comparison. Moving
  // the sound slider from 1 to 0.5 saves only the sound channel.
  if (const float s = valueOf(sound_, shownSound_); s != shownSound_) shownSound_ = VolumeSettings::save(VolumeChannel::Sound, s);
  if (const float m = valueOf(music_, shownMusic_); m != shownMusic_) shownMusic_ = VolumeSettings::save(VolumeChannel::Music, m);
}

void SettingsScreen::ResetToDefaults() {
  // A page with a SettingsPage component resets only itself, and the return keeps the general
  // reset below from running too.
  if (eng::Transform* t = object().transform().find(kBox + shownPage_))
    if (auto* page = t->object().getComponent<SettingsPage>()) {
      page->ResetPage();
      show();
      return;
    }
  // For other pages this resets all player settings and both volumes, not just those on the page
  // shown.
  PlayerSettings::reset();
  VolumeSettings::save(VolumeChannel::Sound, 1.0f);
  VolumeSettings::save(VolumeChannel::Music, 1.0f);
  // Without this reload the widgets and shown_ would both keep the old values, and the next change
  // to one setting would save that whole old set over the defaults.
  show();
}
