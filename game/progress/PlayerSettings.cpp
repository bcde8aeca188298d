/*
 * Reads and writes the player's settings directly in the preference store, with no cached copy.
 * Values are limited to their ranges on the way in and on the way out, so a damaged store cannot
 * hand out a number beyond them. Saving and both resets end alike: the store changes in one
 * transaction, the revision goes up, and the safe-area margin is handed to the screen again.
 */
#include "progress/PlayerSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "engine/services/Prefs.h"

namespace {

constexpr const char* kTouchLook = "settings.touchLook";
constexpr const char* kMouseLook = "settings.mouseLook";
constexpr const char* kPadLook = "settings.padLook";
constexpr const char* kInvertLook = "settings.invertLook";
constexpr const char* kFieldOfView = "settings.fieldOfView";
constexpr const char* kSubtitles = "settings.subtitles";
constexpr const char* kControlsScale = "settings.touchControlsScale";
constexpr const char* kControlsOpacity = "settings.touchControlsOpacity";
constexpr const char* kLeftHanded = "settings.leftHanded";
constexpr const char* kSafeAreaMargin = "settings.safeAreaMargin";
// The two lists decide what each reset removes. A new setting must be added to one of them, or
// neither reset will touch it.
constexpr const char* kGeneralKeys[] = {kTouchLook, kMouseLook, kPadLook, kInvertLook, kFieldOfView, kSubtitles, kSafeAreaMargin};
constexpr const char* kTouchKeys[] = {kControlsScale, kControlsOpacity, kLeftHanded};

// Kept in memory and not saved, so it is useful for noticing changes within one run, not across
// runs.
int revision_ = 0;

// std::clamp would let NaN through, so a value that is not finite takes the fallback instead. For
// look sensitivity, 5 becomes 3, but infinity becomes the default 1.
float clampTo(float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }

float readFloat(const char* key, float def, float lo, float hi) {
  return clampTo(eng::prefs().getFloat(key, def), lo, hi, def);
}

bool readFlag(const char* key, bool def) { return eng::prefs().getInt(key, def ? 1 : 0) != 0; }

/// The margin the platform asks for: its widest inset.
float platformMargin() {
  const eng::ScreenInsets in = eng::screen::platformSafeInsets();
  // One margin serves all four edges, so the widest inset must win: insets of 0, 34, 0 and 59 give
  // 59.
  return std::max({in.left, in.bottom, in.right, in.top});
}

}  // namespace

namespace PlayerSettings {

Values load() {
  // A default-constructed Values supplies the fallbacks, so the defaults are stated once, in the
  // struct.
  const Values d;
  Values v;
  v.touchLook = readFloat(kTouchLook, d.touchLook, kMinLook, kMaxLook);
  v.mouseLook = readFloat(kMouseLook, d.mouseLook, kMinLook, kMaxLook);
  v.padLook = readFloat(kPadLook, d.padLook, kMinLook, kMaxLook);
  v.invertLook = readFlag(kInvertLook, d.invertLook);
  v.fieldOfView = readFloat(kFieldOfView, d.fieldOfView, kMinFieldOfView, kMaxFieldOfView);
  v.subtitles = readFlag(kSubtitles, d.subtitles);
  v.touchControlsScale = readFloat(kControlsScale, d.touchControlsScale, kMinControlsScale, kMaxControlsScale);
  v.touchControlsOpacity = readFloat(kControlsOpacity, d.touchControlsOpacity, kMinControlsOpacity, kMaxControlsOpacity);
  v.leftHanded = readFlag(kLeftHanded, d.leftHanded);
  // The fallback is the platform's current inset, not the struct's 0, and an unsaved margin
  // follows it until one is saved. An inset of 200 is read as 160, the top of the range.
  v.safeAreaMargin = readFloat(kSafeAreaMargin, platformMargin(), kMinSafeAreaMargin, kMaxSafeAreaMargin);
  return v;
}

// Writes every setting, changed or not. After any save the field of view therefore counts as
// saved, and savedFieldOfView returns a value even if the player changed just the subtitles.
Values save(const Values& in) {
  const Values d;
  eng::Prefs& p = eng::prefs();
  p.transaction([&] {
    p.setFloat(kTouchLook, clampTo(in.touchLook, kMinLook, kMaxLook, d.touchLook));
    p.setFloat(kMouseLook, clampTo(in.mouseLook, kMinLook, kMaxLook, d.mouseLook));
    p.setFloat(kPadLook, clampTo(in.padLook, kMinLook, kMaxLook, d.padLook));
    p.setInt(kInvertLook, in.invertLook ? 1 : 0);
    p.setFloat(kFieldOfView, clampTo(in.fieldOfView, kMinFieldOfView, kMaxFieldOfView, d.fieldOfView));
    p.setInt(kSubtitles, in.subtitles ? 1 : 0);
    p.setFloat(kControlsScale, clampTo(in.touchControlsScale, kMinControlsScale, kMaxControlsScale, d.touchControlsScale));
    p.setFloat(kControlsOpacity,
               clampTo(in.touchControlsOpacity, kMinControlsOpacity, kMaxControlsOpacity, d.touchControlsOpacity));
    p.setInt(kLeftHanded, in.leftHanded ? 1 : 0);
    p.setFloat(kSafeAreaMargin, clampTo(in.safeAreaMargin, kMinSafeAreaMargin, kMaxSafeAreaMargin, platformMargin()));
  });
  // Raised after the transaction, so whoever reacts to the new number reads the new values.
  ++revision_;
  applySafeArea();
  // Reading back gives the caller the limited values, which a settings screen can show in place of
  // what it passed in.
  return load();
}

// Taking the array by reference lets the compiler deduce its length, so both key lists can be
// passed without a count.
template <std::size_t N>
void forget(const char* const (&keys)[N]) {
  eng::Prefs& p = eng::prefs();
  p.transaction([&] {
    for (const char* k : keys) p.deleteKey(k);
  });
  ++revision_;
  applySafeArea();
}

void reset() { forget(kGeneralKeys); }

void resetTouchControls() { forget(kTouchKeys); }

int revision() { return revision_; }

std::optional<float> savedFieldOfView() {
  // Asks for the key itself, because load gives 65 both for a saved 65 and for nothing saved.
  if (!eng::prefs().hasKey(kFieldOfView)) return std::nullopt;
  return load().fieldOfView;
}

bool subtitles() { return readFlag(kSubtitles, Values{}.subtitles); }

void applySafeArea() {
  const float m = load().safeAreaMargin;
  eng::screen::setSafeInsets({m, m, m, m});
}

}  // namespace PlayerSettings
