/*
 * Parses the theme's JSON, holds the one theme the program shares and applies it to sprites and
 * text sizes. The read helpers throw a ThemeError at the first bad value, and parse turns it into
 * a returned message, so callers deal with strings and not exceptions. The shared theme is loaded
 * on first use; load and set later replace its contents and dress the known sprites again. Colour
 * names used by the data module are looked up in that same theme.
 */
#include "engine/ui/UiTheme.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/ColorNames.h"
#include "engine/data/JsonNode.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/TextFile.h"
#include "engine/ui/Sprite.h"

namespace eng {

namespace {

// Carries the line of the offending node, which parse joins with the file name, as in
// "theme.json:12: unknown field".
struct ThemeError {
  int line;
  std::string message;
};

// Zero is accepted here, which suits borders; readTypeScale adds its own check because a text size
// must be above it.
float number(const JsonNode& n, std::string_view what) {
  if (!n.isNumber() || n.f < 0) throw ThemeError{n.line, fmt::format("{}: expected a number of 0 or more, got {}", what, n.describe())};
  return static_cast<float>(n.f);
}

// Fields left out keep the defaults, no border and not sliced. An unknown field is an error, so a
// misspelt name is reported rather than silently ignored.
UiTheme::SpriteLook readLook(const JsonNode& n) {
  if (!n.isObject()) throw ThemeError{n.line, "sprite \"" + n.key + "\": expected an object, got " + n.describe()};
  UiTheme::SpriteLook look;
  for (const JsonNode& m : n.items) {
    if (m.key == "border") {
      // One width for all four sides, or [left, bottom, right, top].
      if (m.isNumber()) {
        // The single number fills all four sides: 8 gives 8, 8, 8, 8.
        look.border = Vec4{number(m, "border")};
      } else if (m.isArray() && m.items.size() == 4) {
        for (int i = 0; i < 4; ++i) look.border[i] = number(m.items[static_cast<std::size_t>(i)], "border");
      } else {
        throw ThemeError{m.line, "border: expected a number or [left, bottom, right, top], got " + m.describe()};
      }
    } else if (m.key == "sliced") {
      if (m.kind != JsonNode::Kind::Bool) throw ThemeError{m.line, "sliced: expected true or false, got " + m.describe()};
      look.sliced = m.b;
    } else {
      throw ThemeError{m.line, "sprite \"" + n.key + "\": unknown field \"" + m.key + "\""};
    }
  }
  return look;
}

std::vector<UiTheme::TypeStep> readTypeScale(const JsonNode& n) {
  if (!n.isObject() || n.items.empty())
    throw ThemeError{n.line, "typeScale: expected an object of named sizes, got " + n.describe()};
  std::vector<UiTheme::TypeStep> steps;
  for (const JsonNode& m : n.items) {
    const float size = number(m, "typeScale \"" + m.key + "\"");
    if (size <= 0) throw ThemeError{m.line, "typeScale \"" + m.key + "\": a size must be above 0"};
    steps.push_back({m.key, size});
  }
  // Steps may stand in any order in the file. smallestText takes the first entry as the smallest,
  // and textSize relies on ascending order to settle ties.
  std::sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.size < b.size; });
  return steps;
}

Color readColor(const JsonNode& n) {
  const std::string what = "colour \"" + n.key + "\": expected [r, g, b] or [r, g, b, a] of 0 to 1, got ";
  if (!n.isArray() || n.items.size() < 3 || n.items.size() > 4) throw ThemeError{n.line, what + n.describe()};
  // Alpha starts at 1, so a colour of three numbers is opaque.
  float ch[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < n.items.size(); ++i) {
    const JsonNode& c = n.items[i];
    if (!c.isNumber() || c.f < 0 || c.f > 1) throw ThemeError{c.line, what + c.describe()};
    ch[i] = static_cast<float>(c.f);
  }
  return Color(ch[0], ch[1], ch[2], ch[3]);
}

// The static is filled on the first call, by whichever code asks first. A missing file quietly
// gives an empty theme; one that cannot be read or parsed is logged and gives an empty theme too,
// since parse writes its result only on success.
UiTheme& theme() {
  static UiTheme t = [] {
    UiTheme loaded;
    const std::filesystem::path file = contentDir() / "theme.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return loaded;
    std::string text;
    std::string error = readTextFile(file, text) ? UiTheme::parse(text, file.string(), loaded) : file.string() + ": cannot read the file";
    if (!error.empty()) log::error(error);
    return loaded;
  }();
  return t;
}

void dressAll(const UiTheme& t) {
  for (const auto& s : Sprite::allSprites()) t.dress(*s);
}

// Content files name the palette's colours; the data module asks the theme for them.
[[maybe_unused]] const bool kColorNamesInstalled = [] {
  // Only the callback is installed during static initialisation; the theme file is read at the
  // first lookup that needs it. Asking theme() each time means colours replaced by set are found
  // as well. An unknown name returns false and leaves `out` untouched.
  setColorNameLookup([](std::string_view name, Color& out) {
    const auto& colors = theme().colors;
    auto it = colors.find(name);
    if (it == colors.end()) return false;
    out = it->second;
    return true;
  });
  return true;
}();

}  // namespace

const UiTheme& UiTheme::current() { return theme(); }

std::string UiTheme::parse(std::string_view text, const std::string& fileName, UiTheme& out) {
  JsonParseResult parsed = parseJson(text);
  if (!parsed.ok) return fmt::format("{}:{}: {}", fileName, parsed.errorLine, parsed.error);
  const JsonNode& root = parsed.root;
  if (!root.isObject()) return fmt::format("{}:{}: expected an object, got {}", fileName, root.line, root.describe());
  // Everything is gathered in a local theme and moved to `out` at the end, so an error halfway
  // through leaves the caller's theme as it was.
  UiTheme t;
  try {
    for (const JsonNode& m : root.items) {
      if (m.key == "sprites") {
        if (!m.isObject()) throw ThemeError{m.line, "sprites: expected an object, got " + m.describe()};
        for (const JsonNode& s : m.items) t.sprites[s.key] = readLook(s);
      } else if (m.key == "typeScale") {
        t.typeScale = readTypeScale(m);
      } else if (m.key == "colors") {
        if (!m.isObject()) throw ThemeError{m.line, "colors: expected an object, got " + m.describe()};
        for (const JsonNode& c : m.items) t.colors[c.key] = readColor(c);
      } else {
        throw ThemeError{m.line, "unknown field \"" + m.key + "\""};
      }
    }
  } catch (const ThemeError& e) {
    return fmt::format("{}:{}: {}", fileName, e.line, e.message);
  }
  out = std::move(t);
  return {};
}

std::string UiTheme::load(const std::filesystem::path& file) {
  std::string text;
  if (!readTextFile(file, text)) return file.string() + ": cannot read the file";
  UiTheme t;
  if (std::string error = parse(text, file.string(), t); !error.empty()) return error;
  set(std::move(t));
  return {};
}

// Assigns into the shared object, so references from current() stay valid and see the new theme.
// References to single steps, looks or colours inside it do not survive the change.
void UiTheme::set(UiTheme t) {
  theme() = std::move(t);
  dressAll(theme());
}

float UiTheme::textSize(float fontSize, std::string_view style) const {
  if (typeScale.empty()) return fontSize;
  for (const TypeStep& s : typeScale)
    if (!style.empty() && s.name == style) return s.size;
  // A style that is empty or names no step falls through to the nearest size. With steps 12, 16
  // and 24, a size of 14 is 2 away from both 12 and 16 and gets 16; 5 gets 12 and 40 gets 24.
  const TypeStep* best = &typeScale.front();
  for (const TypeStep& s : typeScale)
    // Ties go to the larger step: a label never ends up smaller than it was authored for a tie.
    if (std::fabs(s.size - fontSize) <= std::fabs(best->size - fontSize)) best = &s;
  return best->size;
}

// Both fields are written even when the theme has no look for the sprite, so nothing from an
// earlier theme lingers.
void UiTheme::dress(Sprite& sprite) const {
  auto it = sprites.find(sprite.name);
  sprite.border = it == sprites.end() ? Vec4{0} : it->second.border;
  sprite.sliced = it != sprites.end() && it->second.sliced;
}

}  // namespace eng
