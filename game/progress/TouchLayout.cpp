/*
 * Saves the player's changes to the on-screen controls as one text value and parses it again on
 * each load. Save and reset raise a revision number, so users can tell when to load anew. Separate
 * flags, held in memory alone, pass messages between the controls rig, the settings screen and the
 * editor.
 */
#include "progress/TouchLayout.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <utility>

#include "engine/services/Prefs.h"

namespace {

// Saved as "name|dx|dy|size|alpha;..." (control names hold neither separator).
constexpr char kEntrySep = ';', kFieldSep = '|';
// Must match the fields that save writes; load skips an entry with any other count.
constexpr int kFieldCount = 5;

int revision_ = 0;
bool available_ = false;
bool requested_ = false;
bool editing_ = false;

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string part; std::getline(in, part, sep);) out.push_back(part);
  return out;
}

bool number(const std::string& s, float& out) {
  std::istringstream in(s);
  // The classic locale keeps the decimal point a "." whatever the system language, matching what
  // text writes.
  in.imbue(std::locale::classic());
  // Reaching the end of the text is required, so "1.5x" is refused instead of being read as 1.5.
  return static_cast<bool>(in >> out) && in.eof() && std::isfinite(out);
}

// Limits size and opacity but leaves the offset alone, as moves have no range here.
TouchLayout::Control clamped(TouchLayout::Control c) {
  c.size = std::clamp(c.size, TouchLayout::kMinSize, TouchLayout::kMaxSize);
  c.alpha = std::clamp(c.alpha, TouchLayout::kMinAlpha, TouchLayout::kMaxAlpha);
  return c;
}

std::string text(float v) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  // The stream's default precision keeps six significant digits, so 123.4567 is saved as 123.457.
  out << v;
  return out.str();
}

}  // namespace

namespace TouchLayout {

std::vector<Control> load() {
  std::vector<Control> out;
  for (const std::string& entry : split(eng::prefs().getString(kStoreKey, ""), kEntrySep)) {
    const std::vector<std::string> f = split(entry, kFieldSep);
    Control c;
    if (f.size() != kFieldCount || f[0].empty() || !number(f[1], c.offset.x) || !number(f[2], c.offset.y) ||
        !number(f[3], c.size) || !number(f[4], c.alpha))
      continue;
    c.name = f[0];
    out.push_back(clamped(c));
  }
  return out;
}

void save(const std::vector<Control>& controls) {
  std::string all;
  for (const Control& raw : controls) {
    const Control c = clamped(raw);
    // Load would refuse an entry with no name or a non-finite offset, so it is left out of the
    // text.
    if (c.name.empty() || !std::isfinite(c.offset.x) || !std::isfinite(c.offset.y)) continue;
    if (!all.empty()) all += kEntrySep;
    all += c.name + kFieldSep + text(c.offset.x) + kFieldSep + text(c.offset.y) + kFieldSep + text(c.size) + kFieldSep +
           text(c.alpha);
  }
  eng::prefs().setString(kStoreKey, all);
  ++revision_;
}

void reset() {
  eng::prefs().deleteKey(kStoreKey);
  ++revision_;
}

int revision() { return revision_; }

// Returns a copy. A name without an entry gets no move and factors of 1, so callers need no
// separate case for untouched controls.
Control find(const std::vector<Control>& controls, const std::string& name) {
  for (const Control& c : controls)
    if (c.name == name) return c;
  Control c;
  c.name = name;
  return c;
}

void setEditorAvailable(bool available) { available_ = available; }
bool editorAvailable() { return available_; }
void requestEditor() { requested_ = true; }
// Reads and clears the request in one step, so one request opens the editor once.
bool takeEditorRequest() { return std::exchange(requested_, false); }
void setEditing(bool editing) { editing_ = editing; }
bool editing() { return editing_; }

}  // namespace TouchLayout
