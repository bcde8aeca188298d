/*
 * Keeps the player's rebound controls as one text value in the preference store and copies them
 * into the engine's binding overrides. The store is the lasting copy: apply parses it and replaces
 * the engine's overrides, while rebind reads the live bindings, edits the parsed entries, saves
 * them and calls apply again. No parsed list is held between calls. Apart from that, two variables
 * track whether a settings screen is capturing a control, and captureBusy answers from them.
 */
#include "progress/ControlBindings.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/services/Prefs.h"

namespace {

// Saved as "input|part|control,control;..." (names hold none of the three separators).
constexpr char kEntrySep = ';', kFieldSep = '|', kControlSep = ',';

struct Entry {
  ControlBindings::Slot slot;
  std::vector<std::string> controls;
};

const char* partName(eng::BindingPart p) {
  switch (p) {
    case eng::BindingPart::Positive: return "+";
    case eng::BindingPart::Negative: return "-";
    case eng::BindingPart::Gamepad: return "pad";
  }
  return "+";
}

// On an unknown text this returns false and leaves out untouched, so a caller must check the
// result before using the part.
bool partFrom(const std::string& s, eng::BindingPart& out) {
  for (eng::BindingPart p : {eng::BindingPart::Positive, eng::BindingPart::Negative, eng::BindingPart::Gamepad})
    if (s == partName(p)) {
      out = p;
      return true;
    }
  return false;
}

// std::getline yields no final empty piece, so "fire|+|" splits into two fields, not three, and an
// empty string into none. Empty pieces in the middle are kept.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string part; std::getline(in, part, sep);) out.push_back(part);
  return out;
}

std::vector<Entry> loadEntries() {
  std::vector<Entry> out;
  for (const std::string& text : split(eng::prefs().getString(ControlBindings::kStoreKey, ""), kEntrySep)) {
    const std::vector<std::string> f = split(text, kFieldSep);
    Entry e;
    if (f.size() < 2 || f[0].empty() || !partFrom(f[1], e.slot.part)) continue;  // unreadable: skipped
    e.slot.input = f[0];
    // An entry without controls is still kept. It records a slot that lost its last control to
    // another one; dropping it would bring the project's control back at the next apply.
    if (f.size() > 2)
      for (std::string& c : split(f[2], kControlSep))
        if (!c.empty()) e.controls.push_back(std::move(c));
    out.push_back(std::move(e));
  }
  return out;
}

void saveEntries(const std::vector<Entry>& entries) {
  std::string text;
  for (const Entry& e : entries) {
    if (!text.empty()) text += kEntrySep;
    // The second field separator is written even when no controls follow, giving "fire|+|", which
    // loadEntries reads back as an empty list.
    text += e.slot.input + kFieldSep + partName(e.slot.part) + kFieldSep;
    for (std::size_t i = 0; i < e.controls.size(); ++i) text += (i ? std::string(1, kControlSep) : "") + e.controls[i];
  }
  eng::prefs().setString(ControlBindings::kStoreKey, text);
}

// Replaces the controls of the slot's entry or appends a new one, so repeated rebinding does not
// pile up entries for the same slot.
void put(std::vector<Entry>& entries, const ControlBindings::Slot& slot, std::vector<std::string> controls) {
  for (Entry& e : entries)
    if (e.slot.input == slot.input && e.slot.part == slot.part) {
      e.controls = std::move(controls);
      return;
    }
  entries.push_back({slot, std::move(controls)});
}

bool capturing_ = false;
// Starts at the largest 64-bit value, which a frame count does not reach in practice, so
// captureBusy is false before the first capture.
std::uint64_t captureEndedFrame_ = ~std::uint64_t{0};

// Positive and Negative both count as keys, so a swap can cross between the two sides of an input
// but not between keys and gamepad.
bool sameKind(eng::BindingPart a, eng::BindingPart b) {
  return (a == eng::BindingPart::Gamepad) == (b == eng::BindingPart::Gamepad);
}

}  // namespace

namespace ControlBindings {

void apply() {
  // Clearing first removes overrides whose entries are no longer in the store; setting the loaded
  // ones alone would leave those in force.
  eng::clearBindingOverrides();
  for (Entry& e : loadEntries()) eng::setBindingOverride(e.slot.input, e.slot.part, std::move(e.controls));
}

std::vector<std::string> controls(const Slot& slot) { return eng::boundControls(slot.input, slot.part); }

Rebound rebind(const Slot& slot, const std::string& control, const std::vector<Slot>& slots) {
  // Taken from the live bindings, not the saved entries, so a slot without an override starts from
  // the controls it has now.
  std::vector<std::string> mine = controls(slot);
  Rebound result;
  // An empty control, or one that is already first, changes nothing: no save, and takenFrom stays
  // -1.
  if (control.empty() || (!mine.empty() && mine.front() == control)) return result;
  const std::string before = mine.empty() ? std::string() : mine.front();
  std::vector<Entry> entries = loadEntries();

  for (std::size_t i = 0; i < slots.size(); ++i) {
    const Slot& other = slots[i];
    if (!sameKind(other.part, slot.part) || (other.input == slot.input && other.part == slot.part)) continue;
    std::vector<std::string> theirs = controls(other);
    auto it = std::find(theirs.begin(), theirs.end(), control);
    if (it == theirs.end()) continue;
    // The other slot gets the old first control in the same position, unless there is none or it
    // already has it, when the taken one is just removed to avoid a duplicate. If this slot has
    // "space" and the other "w, up", binding "w" leaves this slot "w" and the other "space, up".
    if (before.empty() || std::find(theirs.begin(), theirs.end(), before) != theirs.end()) theirs.erase(it);
    else *it = before;
    put(entries, other, std::move(theirs));
    result = {static_cast<int>(i), before};
    break;
  }

  // The control may already be a later one of this slot, so it is removed before it goes to the
  // front. From "a, b, c", binding "b" gives "a, c" and then "b, c": the old first control is
  // replaced, not moved back.
  std::erase(mine, control);
  if (mine.empty()) mine.push_back(control);
  else mine.front() = control;
  put(entries, slot, std::move(mine));
  // Both changed slots are in the same text, so a swap is saved as a whole. The save must come
  // before apply, which reads the store again.
  eng::prefs().transaction([&] { saveEntries(entries); });
  apply();
  return result;
}

void reset() {
  eng::prefs().deleteKey(kStoreKey);
  eng::clearBindingOverrides();
}

void captureStarted() { capturing_ = true; }

void captureEnded() {
  capturing_ = false;
  captureEndedFrame_ = eng::time().frame();
}

// The frame in which capturing ended still counts as busy, so the key press that ended it is not
// also acted on by code that runs later in that frame.
bool captureBusy() { return capturing_ || captureEndedFrame_ == eng::time().frame(); }

}  // namespace ControlBindings
