/*
 * Walks a JSON object and a record's declared fields side by side, checking each value and storing
 * it in the field. The record's field function calls back into the visit methods, which ask take()
 * for the matching member in the innermost frame; records and list elements push a frame of their
 * own, so nesting in the data becomes depth in frames_. The pass decides what happens next: Values
 * checks and stores plain data and event bindings, while Refs fills in object pointers and relies
 * on lists and bindings already sized by Values. Errors leave as a thrown FieldError, so fields
 * read earlier keep their new values.
 */
#include "engine/data/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Curve.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/data/AssetRef.h"
#include "engine/data/ColorNames.h"
#include "engine/data/EventList.h"
#include "engine/data/TypeRegistry.h"

namespace eng {

namespace {

std::string joinNames(const std::vector<std::string_view>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i) out += ", ";
    out += names[i];
  }
  return out;
}

// Returns -1 for a character that is no hex digit, which parseHexColor takes as malformed input.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// "#rrggbb" or "#rrggbbaa"; false when malformed.
bool parseHexColor(std::string_view s, Color& out) {
  // Only these two lengths leave complete digit pairs after the '#', so s[i + 1] below stays
  // inside the string.
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  // Alpha starts at 1 and is replaced only by a fourth pair. "#ff8000" gives 255/255 = 1, 128/255
  // = about 0.502, 0 and alpha 1.
  float ch[4] = {1, 1, 1, 1};
  for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
    const int hi = hexDigit(s[i]);
    const int lo = hexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = Color(ch[0], ch[1], ch[2], ch[3]);
  return true;
}

}  // namespace

// The node is held by reference and frames point into its tree, so the parsed JSON must outlive
// the reader and stay unchanged while it reads.
FieldReader::FieldReader(const JsonNode& object, Options options) : top_(object), options_(std::move(options)) {}

void FieldReader::read(void* record, void (*visitFields)(void*, FieldVisitor&)) {
  // The empty prefix keeps top-level paths free of a leading dot, and the last argument lets the
  // reserved members pass the unknown-field check at this level only.
  readRecordFrame(top_, "", record, visitFields, true);
}

void FieldReader::read(Component& c) {
  // The lambda captures nothing, so it converts to the plain function pointer the other overload
  // takes. The void pointer was made from a Component*, which is why casting it back to exactly
  // that type is valid.
  read(&c, [](void* p, FieldVisitor& v) { static_cast<Component*>(p)->fields(v); });
}

// Reads one JSON object into one record. The frame must be on the stack before visitFields runs,
// because each visit looks its member up in frames_.back(); nested records come back here through
// visitRecord.
void FieldReader::readRecordFrame(const JsonNode& object, std::string prefix, void* record,
                                  void (*visitFields)(void*, FieldVisitor&), bool top) {
  Frame f;
  f.object = &object;
  f.prefix = std::move(prefix);
  f.used.assign(object.items.size(), false);
  frames_.push_back(std::move(f));
  visitFields(record, *this);
  // The frame is moved out before the pop because its used flags are still needed for the check
  // below, which can run only after every field has had its chance to take a member.
  Frame done = std::move(frames_.back());
  frames_.pop_back();
  if (values() && options_.strictMembers) checkUnused(done, top);
}

// Throws for the first member no field has taken. The dotted name goes into unknownMember and the
// field path stays empty, which lets a caller tell this error from a bad value.
void FieldReader::checkUnused(const Frame& f, bool top) const {
  for (std::size_t i = 0; i < f.object->items.size(); ++i) {
    if (f.used[i]) continue;
    const JsonNode& m = f.object->items[i];
    // Reserved names are excused in the top object only; the same key inside a nested record is
    // still an unknown field.
    if (top && std::find(options_.reserved.begin(), options_.reserved.end(), m.key) != options_.reserved.end()) continue;
    const std::string name = f.prefix.empty() ? m.key : f.prefix + "." + m.key;
    throw FieldError{m.line, "", "unknown field \"" + name + "\"", name};
  }
}

const JsonNode* FieldReader::take(std::string_view name) {
  Frame& f = frames_.back();
  // An empty name asks for the current list element itself. In a record frame element is null, so
  // an unnamed field there counts as left out.
  if (name.empty()) return f.element;
  // A list element frame has no object, so a named field finds nothing until visitRecord has
  // opened a frame for the element.
  if (!f.object) return nullptr;
  for (std::size_t i = 0; i < f.object->items.size(); ++i) {
    // The first member with the key wins and only that one is marked. Should the object hold the
    // key twice, the second stays unused and strict reading reports it as unknown.
    if (f.object->items[i].key == name) {
      f.used[i] = true;
      return &f.object->items[i];
    }
  }
  return nullptr;
}

std::string FieldReader::path(std::string_view name) const {
  const std::string& prefix = frames_.back().prefix;
  // A list element has no name of its own, so its path is the prefix, such as "Waves[2]"; a field
  // "Count" in it becomes "Waves[2].Count".
  if (name.empty()) return prefix;
  if (prefix.empty()) return std::string(name);
  return prefix + "." + std::string(name);
}

void FieldReader::fail(const JsonNode& at, std::string_view name, std::string message) const {
  // Throwing is what ends a read, and the callers count on it: the code after a failed check uses
  // the value without testing it again.
  throw FieldError{at.line, path(name), std::move(message)};
}

namespace {
// A number a float holds without turning into an infinity; the JSON reader keeps doubles.
bool fitsFloat(double d) { return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max(); }
}  // namespace

float FieldReader::number(const JsonNode& n, std::string_view name) const {
  if (!n.isNumber()) fail(n, name, "expected a number, got " + n.describe());
  // The range is tested before the cast because converting a double beyond the float range is
  // undefined. A finite 1e300 is refused here, though a double field accepts it.
  if (!fitsFloat(n.f)) fail(n, name, "number out of range: " + n.describe());
  return static_cast<float>(n.f);
}

std::vector<float> FieldReader::numbers(const JsonNode& n, std::string_view name, std::size_t minCount,
                                        std::size_t maxCount, std::string_view what) const {
  // The count is settled before any element is read, so callers may index the result up to
  // minCount without checking.
  if (!n.isArray() || n.items.size() < minCount || n.items.size() > maxCount)
    fail(n, name, fmt::format("expected {}, got {}", what, n.describe()));
  std::vector<float> out;
  for (const JsonNode& e : n.items) {
    // The error carries the element's node, so the reported line is that of the bad number and not
    // of the array's start.
    if (!e.isNumber()) fail(e, name, fmt::format("expected {}, got {}", what, e.describe()));
    if (!fitsFloat(e.f)) fail(e, name, "number out of range: " + e.describe());
    out.push_back(static_cast<float>(e.f));
  }
  return out;
}

// Scalars --------------------------------------------------------------------------------------

void FieldReader::visit(std::string_view name, bool& v) {
  const JsonNode* n = take(name);
  // A member the file leaves out keeps the field's current value, and the Refs pass has nothing to
  // do for plain data. The other value visits open with the same test.
  if (!n || !values()) return;
  if (n->kind != JsonNode::Kind::Bool) fail(*n, name, "expected true or false, got " + n->describe());
  // Checks come before this test, so a dry run reports the same errors as a real read and differs
  // only in not storing.
  if (writing()) v = n->b;
}

void FieldReader::visit(std::string_view name, int& v) {
  const JsonNode* n = take(name);
  if (!n || !values()) return;
  // Whole numbers written as floats are accepted: 3.0 reads as 3, while 2.5 is refused. An
  // infinity equals its own floor and gets past that test, but the range check below stops it.
  double d = 0;
  if (n->kind == JsonNode::Kind::Int) d = static_cast<double>(n->i);
  else if (n->kind == JsonNode::Kind::Float && std::floor(n->f) == n->f) d = n->f;
  else fail(*n, name, "expected an integer, got " + n->describe());
  // Compared as doubles, before the cast, since casting a double that does not fit an int is
  // undefined.
  if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
    fail(*n, name, "integer out of range: " + n->describe());
  if (writing()) v = static_cast<int>(d);
}

void FieldReader::visit(std::string_view name, float& v) {
  const JsonNode* n = take(name);
  if (!n || !values()) return;
  const float x = number(*n, name);
  if (writing()) v = x;
}

void FieldReader::visit(std::string_view name, double& v) {
  const JsonNode* n = take(name);
  if (!n || !values()) return;
  if (!n->isNumber()) fail(*n, name, "expected a number, got " + n->describe());
  if (!std::isfinite(n->f)) fail(*n, name, "number out of range: " + n->describe());
  if (writing()) v = n->f;
}

void FieldReader::visit(std::string_view name, std::string& v) {
  const JsonNode* n = take(name);
  if (!n || !values()) return;
  // null stands for the empty string, unlike the number and bool fields, where it is an error.
  if (n->kind == JsonNode::Kind::Null) {
    if (writing()) v.clear();
    return;
  }
  if (n->kind != JsonNode::Kind::String) fail(*n, name, "expected a string, got " + n->describe());
  if (writing()) v = n->s;
}

// Vectors accept [x, y, ...] or {"x": .., "y": ..}; members left out of an object keep their value.
namespace {
// The callback must not return: after bad() the code goes on to use the element or index it has
// just refused. Both callers pass one that ends in fail(), which throws.
template <class V>
void readVector(const JsonNode& n, V& v, int count, const std::function<void(const JsonNode&, std::string)>& bad) {
  static constexpr const char* kNames[4] = {"x", "y", "z", "w"};
  const std::string what = fmt::format("{} numbers", count);
  if (n.isArray()) {
    if (static_cast<int>(n.items.size()) != count) bad(n, "expected " + what + ", got " + n.describe());
    for (int k = 0; k < count; ++k) {
      const JsonNode& e = n.items[static_cast<std::size_t>(k)];
      if (!e.isNumber()) bad(e, "expected " + what + ", got " + e.describe());
      if (!fitsFloat(e.f)) bad(e, "number out of range: " + e.describe());
      v[k] = static_cast<float>(e.f);
    }
    return;
  }
  if (!n.isObject()) bad(n, "expected " + what + ", got " + n.describe());
  for (const JsonNode& m : n.items) {
    int k = 0;
    while (k < count && m.key != kNames[k]) ++k;
    // Only the first count names are searched, so "z" for a Vec2 ends with k == 2 and is refused
    // before it could index past the vector.
    if (k == count) bad(m, "unknown member \"" + m.key + "\"");
    if (!m.isNumber()) bad(m, "expected a number, got " + m.describe());
    if (!fitsFloat(m.f)) bad(m, "number out of range: " + m.describe());
    v[k] = static_cast<float>(m.f);
  }
}
}  // namespace

template <class V>
void FieldReader::vectorField(std::string_view name, V& v) {
  const JsonNode* n = take(name);
  if (!n || !values()) return;
  // Works on a copy, so an error halfway leaves the field as it was. Starting from the current
  // value is also what keeps left-out members: (1, 2, 3) with {"y": 5} becomes (1, 5, 3).
  V t = v;
  readVector(*n, t, V::length(), [&](const JsonNode& at, std::string msg) { fail(at, name, std::move(msg)); });
  if (writing()) v = t;
}

void FieldReader::visit(std::string_view name, Vec2& v) { vectorField(name, v); }
void FieldReader::visit(std::string_view name, Vec3& v) { vectorField(name, v); }
void FieldReader::visit(std::string_view name, Vec4& v) { vectorField(name, v); }

void FieldReader::visit(std::string_view name, Quat& v) {
  const JsonNode* n = take(name);
  if (!n || !values()) return;
  Quat q = v;
  // The element count picks the form: three numbers are Euler angles, and an array of any other
  // length goes on to the branch that demands exactly four.
  if (n->isArray() && n->items.size() == 3) {
    const auto e = numbers(*n, name, 3, 3, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
    q = mathx::euler(Vec3{e[0], e[1], e[2]});
  } else if (n->isArray()) {
    const auto e = numbers(*n, name, 4, 4, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
    // The file order is x, y, z, w but the constructor takes w first, so [0, 0, 0, 1] becomes
    // Quat(1, 0, 0, 0), the identity.
    q = Quat(e[3], e[0], e[1], e[2]);
  } else {
    Vec4 t(q.x, q.y, q.z, q.w);
    readVector(*n, t, 4, [&](const JsonNode& at, std::string msg) { fail(at, name, std::move(msg)); });
    q = Quat(t.w, t.x, t.y, t.z);
  }
  // A quaternion of almost no length gives no direction to normalise. Longer or shorter ones need
  // not be exact in the file: [0, 0, 0, 2] is stored as [0, 0, 0, 1].
  if (glm::length(q) < 1e-6f) fail(*n, name, "a rotation cannot be a zero quaternion");
  if (writing()) v = glm::normalize(q);
}

void FieldReader::visit(std::string_view name, Color& v) {
  const JsonNode* n = take(name);
  if (!n || !values()) return;
  Color c = v;
  const std::string what = "a colour [r, g, b, a], \"#rrggbb\" or a colour name of the theme";
  if (n->kind == JsonNode::Kind::String) {
    // The leading '#' decides the form, so a malformed hex string is never looked up as a colour
    // name.
    const bool known = n->s.starts_with('#') ? parseHexColor(n->s, c) : lookUpColorName(n->s, c);
    if (!known) fail(*n, name, "expected " + what + ", got " + n->describe());
  } else if (n->isArray()) {
    const auto e = numbers(*n, name, 3, 4, what);
    // Three numbers make the colour opaque. The object form below differs: without "a" it keeps
    // the alpha the field already has.
    c = Color(e[0], e[1], e[2], e.size() > 3 ? e[3] : 1.0f);
  } else if (n->isObject()) {
    for (const JsonNode& m : n->items) {
      float* ch = m.key == "r" ? &c.r : m.key == "g" ? &c.g : m.key == "b" ? &c.b : m.key == "a" ? &c.a : nullptr;
      if (!ch) fail(m, name, "unknown member \"" + m.key + "\"");
      *ch = number(m, name);
    }
  } else {
    fail(*n, name, "expected " + what + ", got " + n->describe());
  }
  if (writing()) v = c;
}

void FieldReader::visit(std::string_view name, Curve& v) {
  const JsonNode* n = take(name);
  if (!n || !values()) return;
  if (!n->isArray()) fail(*n, name, "expected an array of keys, got " + n->describe());
  // Keys go into a new curve that replaces the old one as a whole, so an empty array removes the
  // existing keys and a bad key leaves the field untouched.
  Curve c;
  const std::string what = "a key [time, value], [time, value, in, out] or {\"time\", \"value\", ...}";
  for (const JsonNode& k : n->items) {
    if (k.isArray()) {
      const auto e = numbers(k, name, 2, 4, what);
      // The call above lets through two to four numbers; three would give one tangent without the
      // other, which the array form does not allow.
      if (e.size() == 3) fail(k, name, "expected " + what + ", got 3 numbers");
      if (e.size() == 2) c.addKey(e[0], e[1]);
      else c.addKey(Curve::Key{e[0], e[1], e[2], e[3]});
    } else if (k.isObject()) {
      Curve::Key key;
      bool tangents = false;
      for (const JsonNode& m : k.items) {
        if (m.key == "time") key.time = number(m, name);
        else if (m.key == "value") key.value = number(m, name);
        else if (m.key == "inTangent") key.inTangent = number(m, name), tangents = true;
        else if (m.key == "outTangent") key.outTangent = number(m, name), tangents = true;
        else fail(m, name, "unknown member \"" + m.key + "\"");
      }
      // One tangent is enough to pass the whole key on, with the other left at the Key default.
      // With neither, the time and value overload is used, just as for [time, value].
      if (tangents) c.addKey(key);
      else c.addKey(key.time, key.value);
    } else {
      fail(k, name, "expected " + what + ", got " + k.describe());
    }
  }
  if (writing()) v = c;
}

void FieldReader::visit(std::string_view name, AssetRefBase& v) {
  const JsonNode* n = take(name);
  if (!n || !values()) return;
  // Stays empty for null, so null clears the asset name. invalidate() must follow the assignment,
  // as it does when fields are copied.
  std::string assetName;
  if (n->kind == JsonNode::Kind::String) assetName = n->s;
  else if (n->kind != JsonNode::Kind::Null) fail(*n, name, "expected an asset name, got " + n->describe());
  if (!writing()) return;
  v.name = assetName;
  v.invalidate();
}

void FieldReader::visitEnum(std::string_view name, int& value, const std::vector<std::string_view>& names) {
  const JsonNode* n = take(name);
  if (!n || !values()) return;
  int out = value;
  if (n->kind == JsonNode::Kind::String) {
    auto it = std::find(names.begin(), names.end(), n->s);
    if (it == names.end()) {
      if (names.empty()) fail(*n, name, "expected a number (this enum has no value names), got " + n->describe());
      fail(*n, name, "expected one of " + joinNames(names) + ", got " + n->describe());
    }
    // The value stored is the position in names: with Idle, Run, Jump the string "Run" gives 1.
    // This holds only while the names are listed in the order of the enum's values from 0.
    out = static_cast<int>(it - names.begin());
  } else if (n->kind == JsonNode::Kind::Int && n->i >= std::numeric_limits<int>::min() &&
             n->i <= std::numeric_limits<int>::max()) {
    // A number is checked against the range of int but not against the list of names, so values
    // without a name can be read. Unlike an int field, 1.0 is refused here.
    out = static_cast<int>(n->i);
  } else {
    fail(*n, name, (names.empty() ? "expected a number" : "expected one of " + joinNames(names)) + ", got " +
                       n->describe());
  }
  if (writing()) value = out;
}

// References -----------------------------------------------------------------------------------

SceneObject* FieldReader::resolve(const JsonNode& n, std::string_view name) {
  // null and the empty string mean no object and clear the reference. A path that is not found is
  // an error instead, and so is every path when no resolve function was given.
  if (n.kind == JsonNode::Kind::Null || (n.kind == JsonNode::Kind::String && n.s.empty())) return nullptr;
  SceneObject* o = options_.resolve ? options_.resolve(n.s) : nullptr;
  if (!o) fail(n, name, "no object \"" + n.s + "\"");
  return o;
}

void FieldReader::visitRef(std::string_view name, RefSlot& ref) {
  const JsonNode* n = take(name);
  if (n && options_.refsAreErrors) fail(*n, name, "a reference cannot be set in this file");
  if (!n || !options_.readRefs) return;
  // In the Values pass the object may not exist yet, so only the kind of the JSON value is
  // checked; finding the object and its component waits for the Refs pass.
  if (values()) {
    if (n->kind != JsonNode::Kind::String && n->kind != JsonNode::Kind::Null)
      fail(*n, name, "expected an object path, got " + n->describe());
    return;
  }
  SceneObject* o = resolve(*n, name);
  if (!ref.assign(o))
    fail(*n, name, "object \"" + n->s + "\" has no component \"" + std::string(ref.componentType()) + "\"");
}

void FieldReader::visit(std::string_view name, EventList& v) {
  const JsonNode* n = take(name);
  if (n && options_.refsAreErrors) fail(*n, name, "an event list cannot be set in this file");
  if (!n || !options_.readRefs) return;
  // The two halves must run in this order over the same JSON: the first creates the bindings, the
  // second sets the objects in them.
  if (values()) readEventValues(*n, name, v);
  else readEventRefs(*n, name, v);
}

void FieldReader::readEventValues(const JsonNode& n, std::string_view name, EventList& list) {
  if (n.kind == JsonNode::Kind::Null) {
    if (writing()) list.bindings.clear();
    return;
  }
  if (!n.isArray()) fail(n, name, "expected an array of event bindings, got " + n.describe());
  // Bindings are collected here and moved into the list at the end, so an error in a later one
  // leaves the existing bindings alone.
  std::vector<EventBinding> out;
  for (std::size_t i = 0; i < n.items.size(); ++i) {
    const JsonNode& b = n.items[i];
    const std::string where = fmt::format("{}[{}]", name, i);
    if (!b.isObject()) fail(b, where, "expected an event binding {\"target\", \"type\", \"call\"}, got " + b.describe());
    EventBinding eb;
    // Type and call are looked up ahead of the member loop because together they determine the
    // argument's kind, wherever "arg" stands in the object.
    const JsonNode* type = b.member("type");
    const JsonNode* call = b.member("call");
    if (!type || type->kind != JsonNode::Kind::String)
      fail(type ? *type : b, where, "\"type\" must name a component type or \"SceneObject\"");
    if (!call || call->kind != JsonNode::Kind::String) fail(call ? *call : b, where, "\"call\" must name an operation");
    if (!EventList::knownType(type->s)) fail(*type, where, "unknown component type \"" + type->s + "\"");
    eb.type = type->s;
    eb.operation = call->s;
    bool known = false;
    const EventArg::Kind kind = EventList::argKind(eb.type, eb.operation, &known);
    for (const JsonNode& m : b.items) {
      if (m.key == "type" || m.key == "call") continue;
      if (m.key == "target") {
        if (m.kind != JsonNode::Kind::String && m.kind != JsonNode::Kind::Null)
          fail(m, where, "expected an object path, got " + m.describe());
      } else if (m.key == "dynamic") {
        if (m.kind != JsonNode::Kind::Bool) fail(m, where, "expected true or false, got " + m.describe());
        eb.dynamic = m.b;
      } else if (m.key == "arg") {
        // An operation not registered (yet) takes its argument kind from the file.
        EventArg::Kind k = kind;
        if (!known) {
          switch (m.kind) {
            case JsonNode::Kind::Bool: k = EventArg::Kind::Bool; break;
            case JsonNode::Kind::Int: k = EventArg::Kind::Int; break;
            case JsonNode::Kind::Float: k = EventArg::Kind::Float; break;
            case JsonNode::Kind::String: k = EventArg::Kind::String; break;
            // null, an array or an object gives no argument for an unregistered operation, and the
            // value is passed over without an error.
            default: k = EventArg::Kind::None; break;
          }
        }
        eb.arg.kind = k;
        switch (k) {
          case EventArg::Kind::None: break;
          case EventArg::Kind::Bool:
            if (m.kind != JsonNode::Kind::Bool) fail(m, where, "expected true or false, got " + m.describe());
            eb.arg.b = m.b;
            break;
          case EventArg::Kind::Int:
          case EventArg::Kind::Enum:
            if (m.kind != JsonNode::Kind::Int || m.i < std::numeric_limits<int>::min() || m.i > std::numeric_limits<int>::max())
              fail(m, where, "expected an integer, got " + m.describe());
            eb.arg.i = static_cast<int>(m.i);
            break;
          case EventArg::Kind::Float:
            // Goes through number(), so a whole number such as 2 is fine for a float argument,
            // while an int argument does not accept 2.0.
            eb.arg.f = number(m, where);
            break;
          case EventArg::Kind::String:
            if (m.kind != JsonNode::Kind::String) fail(m, where, "expected a string, got " + m.describe());
            eb.arg.s = m.s;
            break;
          case EventArg::Kind::Object:
            // Only the form is checked here; readEventRefs sets the object later, and finds out
            // from the kind stored above that it has to.
            if (m.kind != JsonNode::Kind::String && m.kind != JsonNode::Kind::Null)
              fail(m, where, "expected an object path, got " + m.describe());
            break;
        }
      } else {
        fail(m, where, "unknown member \"" + m.key + "\"");
      }
    }
    // Without "arg" the binding still records the kind its operation expects, and the argument's
    // value stays at its default.
    if (!b.member("arg")) eb.arg.kind = kind;
    out.push_back(std::move(eb));
  }
  if (writing()) list.bindings = std::move(out);
}

void FieldReader::readEventRefs(const JsonNode& n, std::string_view name, EventList& list) {
  // Not an error at this point: null is valid and has already emptied the list, and the Values
  // pass refuses other kinds.
  if (!n.isArray()) return;
  // Entry i of the array belongs to binding i, because readEventValues adds one binding per entry
  // in file order. The second bound protects the index if the list is shorter than the array.
  for (std::size_t i = 0; i < n.items.size() && i < list.bindings.size(); ++i) {
    const JsonNode& b = n.items[i];
    const std::string where = fmt::format("{}[{}]", name, i);
    EventBinding& eb = list.bindings[i];
    if (const JsonNode* t = b.member("target")) eb.target.reset(resolve(*t, where));
    // Other argument kinds were stored in the Values pass; resolving them would treat an ordinary
    // string argument as an object path.
    if (const JsonNode* a = b.member("arg"); a && eb.arg.kind == EventArg::Kind::Object)
      eb.arg.object.reset(resolve(*a, where));
  }
}

// Containers -----------------------------------------------------------------------------------

void FieldReader::visitList(std::string_view name, ListSlot& list) {
  const JsonNode* n = take(name);
  if (!n) return;
  if (n->kind == JsonNode::Kind::Null) {
    // Resizing is left to the Values pass, so the Refs pass never adds or drops elements that were
    // already filled.
    if (writing()) list.resize(0);
    return;
  }
  if (!n->isArray()) {
    if (!values()) return;
    fail(*n, name, "expected an array, got " + n->describe());
  }
  if (writing()) list.resize(n->items.size());
  // Taken before the loop pushes its frames, since path() reads the innermost prefix and would
  // otherwise include an element's own index.
  const std::string base = path(name);
  for (std::size_t i = 0; i < n->items.size(); ++i) {
    Frame f;
    // Only element is set, so the element's value is reached through the empty name. An element
    // that is a record takes it in visitRecord and opens an object frame on top of this one.
    f.element = &n->items[i];
    f.prefix = fmt::format("{}[{}]", base, i);
    frames_.push_back(std::move(f));
    // A dry run has not resized the list, so the file may hold more elements than it does. Each is
    // checked against a scratch element, which leaves the real ones unchanged.
    if (options_.dryRun) list.visitScratch(*this);
    else if (i < list.size()) list.visitElement(i, *this);
    frames_.pop_back();
  }
}

void FieldReader::visitRecord(std::string_view name, void* record, void (*visitFields)(void*, FieldVisitor&)) {
  const JsonNode* n = take(name);
  if (!n) return;
  if (!n->isObject()) {
    if (!values()) return;
    fail(*n, name, "expected an object, got " + n->describe());
  }
  // The path is worked out while the enclosing frame is still innermost, giving names such as
  // "Main.Count" inside a record "Main". Passing false means reserved names get no exemption here.
  readRecordFrame(*n, path(name), record, visitFields, false);
}

}  // namespace eng
