/*
 * Holds the project's layers, tags, contact rules, inputs and scene list, and fills them from a
 * JSON file. loadProjectSettings reads into a fresh ProjectSettings, layers first, and moves it
 * into the instance behind project() only when the whole file was accepted. The helpers report
 * problems by throwing SettingsError, which the loader turns into its returned message; an empty
 * string means success. A load replaces the shared contents, so pointers and references from the
 * lookups must not be kept across it. Finding the content folder is a separate job, done by
 * contentDir().
 */
#include "engine/data/ProjectSettings.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/FieldReader.h"
#include "engine/data/Fields.h"
#include "engine/data/JsonNode.h"
#include "engine/data/TextFile.h"

namespace eng {

// These names are the keys of an entry in "inputs", because readInputs() reads each entry through
// this declaration. Renaming one changes the file format.
void InputBinding::fields(FieldVisitor& v) {
  v("name", name);
  v("kind", kind);
  v("positive", positive);
  v("negative", negative);
  v("source", source);
  v("sensitivity", sensitivity);
  v("invert", invert);
  v("gamepad", gamepad);
}

ProjectSettings::ProjectSettings() {
  // Only the layers the engine itself relies on; the game's layers come from project.json.
  layers[0] = "Default";
  layers[2] = "IgnoreRaycast";
  layers[5] = "UI";
  tags = {"Untagged", "MainCamera", "Player"};
  // Every layer starts out colliding with every layer, itself included. The noContact list can
  // only take pairs away.
  collides.fill(~LayerMask{0});
}

int ProjectSettings::layer(std::string_view name) const {
  // Unused slots hold empty names, so without this check "" would match the first free layer,
  // which is 1 with the default names.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (layers[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

// Sets one bit per named layer: with the default names, {"Default", "UI"} gives 1 | 32 = 33. An
// unknown name logs a warning and adds no bit, so a mask of unknown names alone is 0.
LayerMask ProjectSettings::mask(std::initializer_list<std::string_view> names) const {
  LayerMask m = 0;
  for (std::string_view n : names) {
    const int l = layer(n);
    if (l < 0) log::warnOnce(fmt::format("layer mask: unknown layer \"{}\"", n));
    else m |= LayerMask{1} << l;
  }
  return m;
}

const std::string& ProjectSettings::layerName(int l) const {
  // Gives out-of-range numbers an empty string that outlives the call, since the result is a
  // reference.
  static const std::string none;
  return l >= 0 && l < kLayerCount ? layers[static_cast<std::size_t>(l)] : none;
}

// Reads only the row of `a`, which is enough because setCollide() keeps both rows in step. Layers
// out of range never collide.
bool ProjectSettings::collide(int a, int b) const {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
  return (collides[static_cast<std::size_t>(a)] >> b) & 1u;
}

// Writes the pair in both rows so that the order of arguments to collide() does not matter.
// Turning off 0 and 5 clears bit 5 of row 0 and bit 0 of row 5. Numbers out of range are ignored.
void ProjectSettings::setCollide(int a, int b, bool on) {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
  auto set = [on](LayerMask& m, int bit) { m = on ? (m | (LayerMask{1} << bit)) : (m & ~(LayerMask{1} << bit)); };
  set(collides[static_cast<std::size_t>(a)], b);
  set(collides[static_cast<std::size_t>(b)], a);
}

// Returns a pointer into `inputs`, or nullptr for an unknown name. The loader accepts repeated
// names, and the first entry wins.
const InputBinding* ProjectSettings::input(std::string_view name) const {
  for (const InputBinding& b : inputs)
    if (b.name == name) return &b;
  return nullptr;
}

int ProjectSettings::buildIndex(std::string_view scene) const {
  auto it = std::find(buildList.begin(), buildList.end(), scene);
  return it == buildList.end() ? -1 : static_cast<int>(it - buildList.begin());
}

ProjectSettings& project() {
  static ProjectSettings settings;
  return settings;
}

namespace {

struct SettingsError {
  int line;
  std::string field;
  std::string message;
};

// Yields one string per element or throws, so result i comes from n.items[i]. The duplicate check
// on buildList relies on this to find the line.
std::vector<std::string> stringList(const JsonNode& n, const std::string& field) {
  if (!n.isArray()) throw SettingsError{n.line, field, "expected an array of strings, got " + n.describe()};
  std::vector<std::string> out;
  for (const JsonNode& e : n.items) {
    if (e.kind != JsonNode::Kind::String) throw SettingsError{e.line, field, "expected a string, got " + e.describe()};
    out.push_back(e.s);
  }
  return out;
}

void readLayers(const JsonNode& n, ProjectSettings& s) {
  if (!n.isObject()) throw SettingsError{n.line, "layers", "expected {\"number\": \"name\", ...}, got " + n.describe()};
  // Names in the file replace the built-in ones entirely. Clearing them first also keeps the
  // duplicate check below from rejecting {"0": "Default"} because the constructor had already set
  // that name.
  s.layers.fill(std::string{});
  for (const JsonNode& m : n.items) {
    int number = -1;
    std::istringstream in(m.key);
    // The eof test rejects keys with something after the number: "5" passes, while "5a" reads 5
    // but stops before the end.
    if (!(in >> number) || !in.eof() || number < 0 || number >= ProjectSettings::kLayerCount)
      throw SettingsError{m.line, "layers", fmt::format("\"{}\" is not a layer number from 0 to {}", m.key,
                                                        ProjectSettings::kLayerCount - 1)};
    if (m.kind != JsonNode::Kind::String || m.s.empty())
      throw SettingsError{m.line, "layers", "expected a layer name, got " + m.describe()};
    if (s.layer(m.s) >= 0) throw SettingsError{m.line, "layers", "layer name \"" + m.s + "\" is used twice"};
    s.layers[static_cast<std::size_t>(number)] = m.s;
  }
}

// A readable list of layer pairs that make no contacts; "*" stands for every layer.
void readNoContact(const JsonNode& n, ProjectSettings& s) {
  if (!n.isArray()) throw SettingsError{n.line, "noContact", "expected an array of [layer, layer] pairs, got " + n.describe()};
  for (const JsonNode& pair : n.items) {
    if (!pair.isArray() || pair.items.size() != 2)
      throw SettingsError{pair.line, "noContact", "expected a pair [layer, layer], got " + pair.describe()};
    // Each side becomes a list of layer numbers, and every combination is switched off. ["*",
    // "UI"] therefore stops layer 5 from touching any layer, itself included, when UI is 5.
    std::vector<int> sides[2];
    for (int k = 0; k < 2; ++k) {
      const JsonNode& e = pair.items[static_cast<std::size_t>(k)];
      if (e.kind != JsonNode::Kind::String)
        throw SettingsError{e.line, "noContact", "expected a layer name, got " + e.describe()};
      if (e.s == "*") {
        for (int l = 0; l < ProjectSettings::kLayerCount; ++l) sides[k].push_back(l);
      } else {
        const int l = s.layer(e.s);
        if (l < 0) throw SettingsError{e.line, "noContact", "unknown layer \"" + e.s + "\""};
        sides[k].push_back(l);
      }
    }
    for (int a : sides[0])
      for (int b : sides[1]) s.setCollide(a, b, false);
  }
}

void readInputs(const JsonNode& n, ProjectSettings& s) {
  if (!n.isArray()) throw SettingsError{n.line, "inputs", "expected an array of axes and buttons, got " + n.describe()};
  s.inputs.clear();
  for (std::size_t i = 0; i < n.items.size(); ++i) {
    const JsonNode& e = n.items[i];
    const std::string where = fmt::format("inputs[{}]", i);
    if (!e.isObject()) throw SettingsError{e.line, where, "expected an object, got " + e.describe()};
    InputBinding b;
    try {
      FieldReader(e, {}).read(&b, [](void* p, FieldVisitor& v) { static_cast<InputBinding*>(p)->fields(v); });
    } catch (const FieldError& err) {
      // Puts the entry's position in front of the reader's field name, as in
      // inputs[2].sensitivity, and turns the error into the one type that loadProjectSettings
      // catches.
      throw SettingsError{err.line, err.field.empty() ? where : where + "." + err.field, err.message};
    }
    if (b.name.empty()) throw SettingsError{e.line, where, "an input needs a \"name\""};
    if (b.kind != "button" && b.kind != "axis")
      throw SettingsError{e.line, where + ".kind", "expected \"button\" or \"axis\", got \"" + b.kind + "\""};
    s.inputs.push_back(std::move(b));
  }
}

}  // namespace

std::string loadProjectSettings(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::string text;
  if (!readTextFile(file, text)) return name + ": cannot read the file";
  JsonParseResult parsed = parseJson(text);
  if (!parsed.ok) return fmt::format("{}:{}: {}", name, parsed.errorLine, parsed.error);
  const JsonNode& root = parsed.root;
  if (!root.isObject()) return fmt::format("{}:{}: expected an object, got {}", name, root.line, root.describe());

  // Starts from the constructor's defaults, not from the current settings, so a section missing
  // from the file returns to its default. An error leaves project() untouched.
  ProjectSettings s;
  s.contentDir = file.parent_path();
  try {
    // Layers first: the contact list names them.
    if (const JsonNode* l = root.member("layers")) readLayers(*l, s);
    for (const JsonNode& m : root.items) {
      if (m.key == "layers") continue;
      if (m.key == "tags") s.tags = stringList(m, "tags");
      else if (m.key == "noContact") readNoContact(m, s);
      else if (m.key == "inputs") readInputs(m, s);
      else if (m.key == "buildList") {
        s.buildList = stringList(m, "buildList");
        // buildIndex() returns the first match, so a repeated scene gets an index below its own.
        // In ["A", "B", "A"] the entry at 2 finds 0 and is reported.
        for (std::size_t i = 0; i < s.buildList.size(); ++i)
          if (s.buildIndex(s.buildList[i]) != static_cast<int>(i))
            throw SettingsError{m.items[i].line, "buildList", "scene \"" + s.buildList[i] + "\" is listed twice"};
      } else {
        throw SettingsError{m.line, "", "unknown field \"" + m.key + "\""};
      }
    }
  } catch (const SettingsError& e) {
    if (e.field.empty()) return fmt::format("{}:{}: {}", name, e.line, e.message);
    return fmt::format("{}:{}: field \"{}\": {}", name, e.line, e.field, e.message);
  }
  project() = std::move(s);
  return {};
}

// Tries the places in order of precedence: the environment variable, a folder found from the
// executable, the directory set at build time, then "content" relative to the working directory.
// The variable is read on every call and its path is returned without checking that it exists.
std::filesystem::path contentDir() {
  if (const char* env = std::getenv("ZEDLINE_CONTENT"); env && *env) return env;
  // An installed game: bin/zedline with share/zedline/content beside it, or content next to the
  // executable (an unpacked folder). Looked up once.
  static const std::filesystem::path besideProgram = [] {
    std::error_code ec;
    // This link is the running executable on Linux. If it cannot be read, the path stays empty and
    // the search moves on to the next place.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::path();
    const std::filesystem::path dir = exe.parent_path();
    // A candidate counts only if it contains project.json, so an unrelated folder named content is
    // passed over. The error_code overloads make a failed lookup count as not found instead of
    // throwing.
    for (const std::filesystem::path& candidate : {dir / "content", dir / ".." / "share" / "zedline" / "content"})
      if (std::filesystem::is_regular_file(candidate / "project.json", ec)) return std::filesystem::weakly_canonical(candidate, ec);
    return std::filesystem::path();
  }();
  if (!besideProgram.empty()) return besideProgram;
#ifdef ZEDLINE_CONTENT_DIR
  if (std::filesystem::is_directory(ZEDLINE_CONTENT_DIR)) return ZEDLINE_CONTENT_DIR;
#endif
  return "content";
}

}  // namespace eng
